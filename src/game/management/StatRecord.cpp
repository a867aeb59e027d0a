/*
 * Searches a record's entries by key and copies them onto a target. number() and text() filter
 * what find() returns by `isText`, and applyTo() picks the setStat overload by the same flag.
 */
#include "game/management/StatRecord.h"

#include "game/management/StatTarget.h"

namespace varnholt {

// Linear search; the first entry wins if a key occurs twice, while applyTo() hands over both.
const StatRecord::Entry* StatRecord::find(std::string_view key) const {
    for (const Entry& entry : entries_)
        if (entry.key == key) return &entry;
    return nullptr;
}

std::optional<double> StatRecord::number(std::string_view key) const {
    const Entry* entry = find(key);
    if (!entry || entry->isText) return std::nullopt;
    return entry->number;
}

std::optional<std::string_view> StatRecord::text(std::string_view key) const {
    const Entry* entry = find(key);
    if (!entry || !entry->isText) return std::nullopt;
    return entry->text;
}

int StatRecord::applyTo(StatTarget& target) const {
    int refused = 0;
    for (const Entry& entry : entries_) {
        const bool taken = entry.isText ? target.setStat(entry.key, entry.text) : target.setStat(entry.key, entry.number);
        // A refusal is only counted, so the remaining keys still reach the target.
        if (!taken) ++refused;
    }
    return refused;
}

}  // namespace varnholt
