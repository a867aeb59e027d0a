// Spawn descriptions from any texts: the fields of one description, one a line (delay, kinds,
// x, speed, angle, direction, fixed side, y; kinds joined by ","; a delay written "#n" is the
// number n). Parsing and every draw must stay inside the bounds the texts give, and every
// resolved position and launch must be a finite number, in both spawners' columns.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "game/gameplay/spawning/SVO.h"
#include "game/gameplay/spawning/SpawnResolver.h"
#include "game/gameplay/spawning/SpawnText.h"
#include "platform/core/Rng.h"

namespace {

using varnholt::SpawnResolver;
using varnholt::SpawnText;
using varnholt::SVO;

void check(bool ok) {
    if (!ok) std::abort();
}

std::vector<std::string> split(std::string_view text, char at) {
    std::vector<std::string> parts;
    while (true) {
        const std::size_t end = text.find(at);
        parts.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) return parts;
        text.remove_prefix(end + 1);
    }
}

// A draw of the range min-(min + add) lies between its bounds, whichever way round they are.
void checkDraw(std::int32_t drawn, std::int32_t min, std::int32_t add) {
    const std::int64_t a = min;
    const std::int64_t b = a + add;
    if (add >= 0)
        check(drawn >= a && drawn <= b);
    else
        check(drawn >= b + 1 && drawn <= a);
}

SVO::DelayBase delayOf(const std::string& text) {
    if (text.empty() || text[0] != '#') return text;
    long long n = std::strtoll(text.c_str() + 1, nullptr, 10);
    if (n > INT32_MAX) n = INT32_MAX;
    if (n < INT32_MIN) n = INT32_MIN;
    return static_cast<std::int32_t>(n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> fields = split(input, '\n');
    fields.resize(8);
    // The first input bytes seed the draws, so the fuzzer reaches both ends of every range.
    std::uint64_t seed = 0;
    for (std::size_t i = 0; i < size && i < 8; ++i) seed = seed * 131 + data[i];
    vh::Rng::seed(seed);

    SVO::Kinds kinds = fields[1].find(',') == std::string::npos ? SVO::Kinds(fields[1])
                                                                : SVO::Kinds(split(fields[1], ','));
    const SVO svo(delayOf(fields[0]), std::move(kinds), fields[2], fields[3], fields[4], fields[5], fields[6],
                  fields[7]);

    for (int use = 0; use < 4; ++use) {
        const std::int32_t delay = svo.drawDelay();
        if (const auto* number = std::get_if<std::int32_t>(&svo.delayBase))
            check(delay == *number);
        else
            checkDraw(delay, svo.minDelayBase, svo.delayBaseAdd);

        const std::string& kind = svo.drawKind();
        bool listed = kind.empty();
        for (const std::string& name : svo.classToSpawn.names) listed = listed || name == kind;
        check(listed);

        for (auto column : {SpawnResolver::Column::Timeline, SpawnResolver::Column::Independent}) {
            const SpawnResolver::Launch launch = SpawnResolver::resolve(column, svo);
            for (double v : {launch.x, launch.y, launch.angleDegrees, launch.angle, launch.speed, launch.vX, launch.vY})
                check(std::isfinite(v));
            check(launch.sideSpawn == SpawnResolver::isSideSpawn(launch.x));
        }
    }

    // Each field's text read as a range on its own, and drawn.
    for (const std::string& field : fields) {
        const SpawnText::Range range = SpawnText::parseRange(SpawnText::Field::Delay, field);
        checkDraw(SpawnText::drawRange(range), range.min, range.add);
    }
    return 0;
}
