#pragma once

#include <cstdint>
#include <string_view>

namespace varnholt {

// The texts of spawn descriptions: which words are keywords of which field, how a range text
// ("15-45") reads, and how a range is drawn.
//
// A text that is not a keyword of its field is read as a range "a-b": the text is split at
// "-", the first part read as a whole number (0 when it is none) and the second part, minus the
// first, as the width (0 when the second part is missing or none). So "6-6" and "6" are 6,
// "5-" is 5, and a word of no field ("sides" given as a speed, "a-b") is the range 0-0, which
// always draws 0. Such malformed texts, reversed ranges ("9-3") and numbers beyond 32 bits are
// still used as read, but each is named once on stderr so that level data can be mended.
//
// Everything here is cheap and allocation-free on well-formed texts; the first report of a
// malformed text allocates once. Game thread only.
class SpawnText {
public:
    // The field a text belongs to; each has its own keywords (case-sensitive, matched whole).
    enum class Field { Delay, X, Y, Speed, Angle, Direction, Side, Kind };

    // A range as read: the value is min + r(add + 1), truncated toward zero.
    struct Range {
        std::int32_t min = 0;
        std::int32_t add = 0;
    };

    static bool isKeyword(Field field, std::string_view text);

    // Reads a non-keyword text as a range; reports a malformed one once on stderr.
    static Range parseRange(Field field, std::string_view text);

    // a + r(add + 1), truncated toward zero, with r a fresh draw of the game's generator: each
    // whole number from a to b alike, never beyond b however close to 1 r comes. A reversed
    // range (add < 0) follows the same formula: b + 1 to a - 1 alike, and a itself only when r
    // is exactly 0 ("285-280" gives 281 to 284).
    static std::int32_t drawRange(Range range);
    static std::int32_t drawRange(std::int32_t min, std::int32_t add) { return drawRange(Range{min, add}); }

    // Names a text of a field on stderr, once per field and text for the whole process; after
    // 64 texts of one field, says once that the rest go unnamed, so that texts from outside
    // the level data can neither flood the log nor grow the memory of what was named.
    static void reportOnce(Field field, std::string_view text, std::string_view why);

    static std::string_view fieldName(Field field);
};

}  // namespace varnholt
