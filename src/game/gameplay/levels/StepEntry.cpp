/*
 * Holds the alternatives of one step entry and picks one for the spawner. The pointer handed out
 * leads into `arr`, so it lasts only while that vector is neither resized nor replaced.
 */
#include "game/gameplay/levels/StepEntry.h"

#include <algorithm>

#include "platform/core/Rng.h"

namespace varnholt {

StepEntry::StepEntry(std::vector<Bulk> alternatives, std::int32_t chances)
    : arr(std::move(alternatives)), chances(chances), curChances(chances) {}

StepEntry StepEntry::single(Bulk bulk, std::int32_t chances) {
    std::vector<Bulk> alternatives;
    alternatives.push_back(std::move(bulk));
    return StepEntry(std::move(alternatives), chances);
}

Bulk* StepEntry::drawBulk() {
    if (arr.empty()) return nullptr;
    if (arr.size() == 1) return &arr.front();
    const double r = vh::Rng::next();
    // With three alternatives a draw of 0.5 gives 1.5, cut to index 1. The cap keeps a product
    // that reaches the size from indexing past the end.
    const auto index = std::min(static_cast<std::size_t>(r * static_cast<double>(arr.size())), arr.size() - 1);
    return &arr[index];
}

std::size_t StepEntry::rowCount() const {
    std::size_t rows = 0;
    for (const Bulk& bulk : arr) rows += bulk.size();
    return rows;
}

}  // namespace varnholt
