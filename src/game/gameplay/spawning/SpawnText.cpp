/*
 * Tells keywords from ranges, parses "a-b" texts, draws whole numbers from them and reports
 * malformed ones. parseRange() does not fail: it falls back to a usable range and hands the reason
 * to reportOnce(), so callers need no error path. drawRange() accepts reversed ranges as well and
 * uses exactly one random draw each time. The texts already reported are kept in static sets, one
 * for each field, which nothing here locks or empties.
 */
#include "game/gameplay/spawning/SpawnText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "game/gameplay/spawning/SVO.h"
#include "platform/core/Rng.h"

namespace varnholt {

namespace {

// Must cover every value of Field, because the enumerator itself is the index into the tables of
// this size. A new field needs a higher count as well as a case in the switches below.
constexpr std::size_t FIELD_COUNT = 8;
// Counted for each field on its own, so a flood of bad texts in one field does not silence the
// others.
constexpr std::size_t MAX_NAMED_PER_FIELD = 64;

bool oneOf(std::string_view text, std::initializer_list<std::string_view> words) {
    for (std::string_view w : words)
        if (text == w) return true;
    return false;
}

// Returns a narrower view of the same characters, valid only as long as the text behind it. It
// lets "10 - 20" read like "10-20".
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A whole number of plain digits that fits 32 bits, or nothing.
std::optional<std::int32_t> wholeNumber(std::string_view part) {
    part = trimmed(part);
    if (part.empty()) return std::nullopt;
    // The limit is tested after every digit, so the value is at most 2147483647 before the next
    // one and the 64-bit product cannot overflow, however long the text is.
    std::int64_t value = 0;
    for (char c : part) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

// The transparent std::less<> lets find() take a string_view without building a string first.
std::array<std::set<std::string, std::less<>>, FIELD_COUNT>& reported() {
    static std::array<std::set<std::string, std::less<>>, FIELD_COUNT> sets;
    return sets;
}

}  // namespace

// The match is exact, including case and blanks: " mid" is no keyword and goes on to be read as a
// range.
bool SpawnText::isKeyword(Field field, std::string_view text) {
    switch (field) {
        case Field::X:
            return oneOf(text, {SVO::RANDOM, SVO::CENTER, SVO::BOTTOM, SVO::BOTTOM_SIDES, SVO::CORNERS, SVO::SIDES});
        case Field::Y:
            return oneOf(text, {SVO::AUTO, SVO::OVER, SVO::HIGH, SVO::MID, SVO::LOW});
        case Field::Speed:
            return oneOf(text, {SVO::SOLOW, SVO::LOW, SVO::MID, SVO::HIGH, SVO::OVER, SVO::AVER});
        case Field::Angle:
            return oneOf(text, {SVO::ANGLE_ALMOST_NULL, SVO::ANGLE_VERY_LIGHT, SVO::ANGLE_LIGHT, SVO::ANGLE,
                                SVO::ANGLE_HEAVY, SVO::RANDOM});
        case Field::Direction:
            return oneOf(text, {SVO::OUTWARD, SVO::INWARD, SVO::LEFT, SVO::RIGHT, SVO::RANDOM});
        case Field::Side:
            // The empty text is valid here: it means that no side is fixed.
            return oneOf(text, {"", SVO::LEFT, SVO::RIGHT});
        // These fields have no keywords, so every delay text is parsed as a range.
        case Field::Delay:
        case Field::Kind:
            return false;
    }
    return false;
}

SpawnText::Range SpawnText::parseRange(Field field, std::string_view text) {
    const std::size_t dash = text.find('-');
    // Without a dash the position is npos and substr() takes the whole text, so a plain "0" is
    // read as a first bound and passes without a report.
    const std::string_view first = text.substr(0, dash);
    const std::optional<std::int32_t> a = wholeNumber(first);
    Range range;
    range.min = a.value_or(0);
    if (dash == std::string_view::npos) {
        if (!a) reportOnce(field, text, "is neither a keyword of its field nor a range; it resolves to 0");
        return range;
    }
    std::string_view second = text.substr(dash + 1);
    const bool extraParts = second.find('-') != std::string_view::npos;
    // For "5-9-12" the second part is "9-12", which is cut to "9" here; the flag above remembers
    // the rest for the report.
    second = second.substr(0, second.find('-'));
    const std::optional<std::int32_t> b = wholeNumber(second);
    // Both bounds lie between 0 and the 32-bit maximum, so the difference cannot overflow. It is
    // negative for a reversed range: "10-4" gives -6. With no first bound, "-5" gives a min of 0
    // and an add of 5.
    if (b) range.add = *b - range.min;

    if (!a && !b)
        reportOnce(field, text, "is neither a keyword of its field nor a range; it resolves to 0");
    else if (!a)
        reportOnce(field, text, "has no whole number before \"-\"; it reads as 0 to its second bound");
    else if (!b)
        reportOnce(field, text, "has no whole number after \"-\"; it reads as its first bound alone");
    else if (extraParts)
        reportOnce(field, text, "has more than two bounds; the ones after the second are ignored");
    else if (*b < *a)
        reportOnce(field, text, "is a reversed range; it draws from its second bound + 1 to its first - 1");
    return range;
}

std::int32_t SpawnText::drawRange(Range range) {
    const double r = vh::Rng::next();
    // The width is one more than add because the upper bound is included: "3-5" has width 3, and r
    // = 0.9 gives 5.7, cut to 5. Adding 1.0 in double also avoids overflow at the largest add.
    const double width = static_cast<double>(range.add) + 1.0;
    const double drawn = std::trunc(static_cast<double>(range.min) + r * width);
    // With r just below 1 the sum can round up to the next whole number ("6-6" would give 7),
    // so the draw is held to the values the formula reaches exactly.
    const double a = range.min;
    // For "10-4" the width is -5, so r = 0.5 gives 7.5, cut to 7, within limits of 5 and 10. A
    // width of 0, as for "5-4", leaves only the first bound. The lower limit never exceeds the
    // upper one, as std::clamp requires.
    const double lowest = width > 0 ? a : a + width;
    const double highest = width > 0 ? a + width - 1 : a;
    return static_cast<std::int32_t>(std::clamp(drawn, lowest, highest));
}

void SpawnText::reportOnce(Field field, std::string_view text, std::string_view why) {
    auto& seen = reported()[static_cast<std::size_t>(field)];
    // Only the text is compared, not the reason, so a text is named once for its field even if a
    // different complaint follows.
    if (seen.find(text) != seen.end()) return;
    const std::string_view name = fieldName(field);
    // Level data holds a handful of texts; past the cap the texts come from somewhere else,
    // and remembering each of them would grow without end.
    if (seen.size() >= MAX_NAMED_PER_FIELD) {
        // std::exchange returns the old flag while setting it, so the notice about the cap appears
        // once for each field.
        static std::array<bool, FIELD_COUNT> toldCap{};
        if (!std::exchange(toldCap[static_cast<std::size_t>(field)], true))
            std::fprintf(stderr, "spawn description: more than %zu malformed %.*s texts; the rest are not named\n",
                         MAX_NAMED_PER_FIELD, static_cast<int>(name.size()), name.data());
        return;
    }
    seen.emplace(text);
    // A string_view need not end in a null character, so each is printed with an explicit length,
    // which printf expects as an int.
    std::fprintf(stderr, "spawn description: %.*s \"%.*s\" %.*s\n", static_cast<int>(name.size()), name.data(),
                 static_cast<int>(text.size()), text.data(), static_cast<int>(why.size()), why.data());
}

std::string_view SpawnText::fieldName(Field field) {
    switch (field) {
        case Field::Delay: return "delay";
        case Field::X: return "x";
        case Field::Y: return "y";
        case Field::Speed: return "speed";
        case Field::Angle: return "angle";
        case Field::Direction: return "direction";
        case Field::Side: return "fixed side";
        case Field::Kind: return "kind";
    }
    // Reached only by a value outside the enumeration; the message then still has a word to print.
    return "field";
}

}  // namespace varnholt
