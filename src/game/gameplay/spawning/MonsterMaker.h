#pragma once

#include <string>

#include "game/gameplay/spawning/SpawnResolver.h"
#include "platform/core/Ref.h"

namespace varnholt {

class PhysicalBeign;
class SVO;

// The spawn of one description, shared by both kinds of spawner: draws the kind, takes a
// parked monster of its asset class ("enemy." + kind) from the pool or makes a new one
// through the asset registry, resolves its position and launch by the spawner's column, sets
// y, x, vX, vY and a secondary velocity of 0, adds it behind everything in the run's game
// layer and starts it (init, or similiInit for a pooled one).
//
// A kind without a class, or whose symbol is not a monster, is skipped: nothing is drawn
// after the kind, and the first such spawn of a kind names it on stderr; later spawns of it
// say nothing and cost a lookup.
class MonsterMaker {
public:
    static constexpr const char* ENEMY_PREFIX = "enemy.";

    // The started monster, or null when the kind was skipped or there is no game layer.
    static vh::Ref<PhysicalBeign> spawn(const SVO& description, SpawnResolver::Column column);

    // Forgets the kinds reported as missing (tests).
    static void resetReports();
};

}  // namespace varnholt
