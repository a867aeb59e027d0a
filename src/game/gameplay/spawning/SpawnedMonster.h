#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/utils/TextKey.h"
#include "platform/core/Ref.h"

namespace varnholt {

class PhysicalBeign;

// What the run's spawners and run controller use of the monster base: the wave count, the
// pool of parked monsters and the wave mark. The monster base derives from it (and from
// PhysicalBeign through the beings chain), so the spawners and their tests need no monster
// kind: a spawner makes "enemy." + kind through the asset registry, sets its position and
// velocities on the PhysicalBeign, starts it with init (or revives a pooled one with
// similiInit) and, for the wave spawner, marks it with timelineSpawn.
class SpawnedMonster {
public:
    using Pool = TextKeyMap<std::vector<vh::Ref<PhysicalBeign>>>;

    // Live wave monsters (`numDangerous` of the monster base). The run controller sets it to
    // 0 at each run start; the wave spawner opens a wave only while it is below 1.
    static std::int32_t numDangerous;
    // Parked monsters by asset class name (`cache` of the monster base): the spawners take
    // the last one of a non-empty list. Emptied when a run is cleared.
    static Pool cache;

    virtual ~SpawnedMonster() = default;

    // The asset class the monster was made from ("enemy.basicLv1"); set by the spawners.
    std::string assetClassName;

    // Marks the monster as a wave monster: numDangerous + 1, and - 1 once when it dies, is
    // parked or is destroyed.
    virtual void timelineSpawn() = 0;
};

}  // namespace varnholt
