#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace varnholt {

class StatTarget;

// The stat record of one monster, boss or pickup kind: an unordered set of keys, each a field
// name of the monster classes, with a number or (for `assetToShoot` and
// `sustainLateralMove`) a text. A key the record leaves out leaves the class default.
//
// How a kind takes its record when it starts:
//
//     if (const StatRecord* record = StatsTable::recordForClass(assetClassName))
//         record->applyTo(*this);           // this: a StatTarget
//
// applyTo visits every key once and hands it to the target's setStat by name; a class binds
// its own fields once in a static StatFieldTable and falls back to its base class's setStat.
// Whole-number fields take the value truncated toward zero. A reader that needs one value
// before the copy (the skull shooters' `numProjectiles`) reads it with number().
//
// Records are constant data that live for the whole program; copying one allocates nothing.
class StatRecord {
public:
    class Entry {
    public:
        constexpr Entry(std::string_view key, double number) : key(key), number(number) {}
        constexpr Entry(std::string_view key, std::string_view text) : key(key), text(text), isText(true) {}

        std::string_view key;
        double number = 0;
        std::string_view text;
        bool isText = false;
    };

    constexpr StatRecord(std::string_view name, std::span<const Entry> entries) : name_(name), entries_(entries) {}

    // The kind name, the asset class name without its package ("basicLv1", "LifeUp").
    std::string_view name() const { return name_; }
    std::span<const Entry> entries() const { return entries_; }

    const Entry* find(std::string_view key) const;
    bool has(std::string_view key) const { return find(key) != nullptr; }
    // The value of a numeric key, or nothing when the key is absent or holds a text.
    std::optional<double> number(std::string_view key) const;
    // The value of a text key, or nothing when the key is absent or holds a number.
    std::optional<std::string_view> text(std::string_view key) const;

    // Hands every key to the target; returns the number of keys it refused (0 for a class
    // that has a field for every key of its record).
    int applyTo(StatTarget& target) const;

private:
    std::string_view name_;
    std::span<const Entry> entries_;
};

}  // namespace varnholt
