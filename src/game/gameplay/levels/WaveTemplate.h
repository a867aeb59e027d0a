#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/gameplay/levels/SpawnRows.h"
#include "game/gameplay/levels/StepEntry.h"

namespace varnholt {

// The seven-bulk wave template that the wave lists are written on. Each bulk has three slots;
// slot n of every bulk comes at the entry's n-th slot delay, and its letter names its shape:
// G a ground jumper of the entry's ground kinds, F a side flyer from either side, R one from
// the right and L one from the left, all of the entry's flyer kinds.
//
//   bulk 0: G G G   bulk 1: F G G   bulk 2: G F G   bulk 3: G G F
//   bulk 4: R L G   bulk 5: R G L   bulk 6: G R L
//
// An entry is the template with its own slot delays and kinds and a list of changes: a slot of
// some bulks written differently, or a row added after the slots of some bulks.
class WaveTemplate {
public:
    static constexpr int BULKS = 7;
    static constexpr int SLOTS = 3;
    static constexpr std::array<std::string_view, BULKS> SHAPES = {"GGG", "FGG", "GFG", "GGF", "RLG", "RGL", "GRL"};

    // A row in the template's letters. Kinds left out are the entry's kinds of the row's shape;
    // an angle left out is the shape's ("lightAngle" for G; F, R and L have no other).
    struct Row {
        char shape = 'G';
        std::string delay;
        std::optional<std::vector<SpawnRows::KindCount>> kinds;
        std::string angle;
    };
    // slot 1 to 3 rewrites that slot of each bulk listed; slot 0 adds the row after the ones
    // the bulk has. Changes apply in the order given.
    struct Change {
        std::vector<int> bulks;
        int slot = 0;
        Row row;
    };
    struct Entry {
        std::array<std::string, SLOTS> slotDelays;
        std::vector<SpawnRows::KindCount> ground;
        std::vector<SpawnRows::KindCount> flyer;
        std::vector<Change> changes;
    };

    // The alternative bulks of an entry: the template's bulks listed in `keep` (all seven by
    // default), in that order, with the entry's changes applied (a change names bulks by their
    // template number). A change naming a bulk or slot outside the template is a fault of the
    // level data: it is named on stderr and left out.
    static std::vector<Bulk> build(const Entry& entry, const std::vector<int>& keep = {0, 1, 2, 3, 4, 5, 6});

    // One row of the shapes G, F, R or L; any other letter is named on stderr and read as G.
    static SVO row(const Row& row, const Entry& entry);
};

}  // namespace varnholt
