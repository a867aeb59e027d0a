/*
 * Counts the horn under two mission keys, then asks for the special wave of its level, which
 * showLevel() holds within 1 to 3.
 */
#include "game/objects/FrenchHorn.h"

#include <algorithm>

#include "game/SoundManager.h"
#include "game/gameplay/RunLinks.h"
#include "game/gameplay/enemies/MonsterLinks.h"

namespace varnholt {

void FrenchHorn::showLevel() {
    showLevelFrame(MAX_LEVEL);
}

void FrenchHorn::givePower(MainChar&) {
    increment("horn_q1");
    increment("items_q1");
    RunLinks::call(MonsterLinks::spawnSpecialWave, static_cast<int>(lvl));
    SoundManager::addSound("monster_horn_01");
}

}  // namespace varnholt
