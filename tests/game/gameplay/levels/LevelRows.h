#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/gameplay/levels/StepEntry.h"
#include "game/gameplay/spawning/SVO.h"

namespace varnholt::test {

// A spawn description as the design's tables write it, column by column.
struct RowText {
    std::string delay;
    std::vector<std::string> kinds;
    std::string x, speed, angle, direction, side, y;

    static RowText of(const SVO& row) {
        const auto* delay = std::get_if<std::string>(&row.delayBase);
        return {delay ? *delay : std::to_string(std::get<std::int32_t>(row.delayBase)),
                row.classToSpawn.names,
                row.spawnX,
                row.jumpSpeed,
                row.jumpAngle,
                row.jumpDirection,
                row.fixedSide,
                row.spawnY};
    }
    bool operator==(const RowText&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const RowText& r) {
    out << '"' << r.delay << "\" [";
    for (const auto& k : r.kinds) out << k << ' ';
    return out << "] " << r.x << ' ' << r.speed << ' ' << r.angle << ' ' << r.direction << " side:" << r.side << ' '
               << r.y;
}

// Every description of a step list, entry by entry and bulk by bulk.
template <class F>
void forEachRow(const StepList& list, F&& f) {
    for (std::size_t e = 0; e < list.size(); ++e)
        for (std::size_t b = 0; b < list[e].arr.size(); ++b)
            for (const SVO& row : list[e].arr[b]) f(e, b, row);
}

inline void collectKinds(const StepList& list, std::set<std::string>& into) {
    forEachRow(list, [&](std::size_t, std::size_t, const SVO& row) {
        into.insert(row.classToSpawn.names.begin(), row.classToSpawn.names.end());
    });
}

// The total of a list's ticket line: each entry holds its width plus one ticket.
inline long ticketTotal(const StepList& list) {
    long total = 0;
    for (const StepEntry& entry : list) total += entry.chances + 1;
    return total;
}

}  // namespace varnholt::test
