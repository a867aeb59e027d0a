#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/gameplay/spawning/SVO.h"

namespace varnholt {

// Spawn descriptions that come one after the other from one draw, each at its delay in frames
// from the start of the bulk. The timeline spawner sorts a bulk in place by the delays it
// draws and writes them into the descriptions, so every bulk of a level is that level's own.
using Bulk = std::vector<SVO>;

// One element of a step list: a choice of alternative bulks and the width of its ticket range.
//
// `arr` always holds the alternatives; a single bulk is held as the only alternative, which
// behaves exactly as a single bulk does (drawBulk makes no random draw for it), so level data
// may write either form and the spawner sees one. `chances` is written by the level; the
// ticket keys `minTicket`, `maxTicket` (both included) and `curChances` (the width the next
// layout uses) are the spawner's to write while it plays the list.
class StepEntry {
public:
    StepEntry(std::vector<Bulk> alternatives, std::int32_t chances);
    // An entry of one bulk.
    static StepEntry single(Bulk bulk, std::int32_t chances);

    std::vector<Bulk> arr;
    std::int32_t chances = 0;

    std::int32_t minTicket = 0;
    std::int32_t maxTicket = 0;
    std::int32_t curChances = 0;

    // The bulk of one draw of the entry: one alternative with equal chance (one draw of the
    // game's generator when there are two or more, none for a single bulk); null for an entry
    // without bulks, which is a fault of the level data.
    Bulk* drawBulk();

    // Descriptions in all the alternatives together.
    std::size_t rowCount() const;
};

// The ordered step entries of one spawner; their order is the order of their ticket ranges.
using StepList = std::vector<StepEntry>;

}  // namespace varnholt
