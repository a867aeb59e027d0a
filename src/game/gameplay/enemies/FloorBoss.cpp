#include "game/gameplay/enemies/FloorBoss.h"

#include <cmath>

#include "game/BusEvents.h"
#include "game/EventCache.h"
#include "game/EvntMed.h"
#include "game/display/framer/DelayedTask.h"
#include "game/gameplay/LevelEventMonitor.h"
#include "game/gameplay/controllable/MainChar.h"
#include "game/gameplay/enemies/BasicNinjaEnemy.h"
#include "game/management/GameplayMain.h"

namespace varnholt {

namespace {
constexpr double SPILL_FACTOR = 0.9;
void send(const char* name) { EvntMed::inst().dispatchEvent(EventCache::event(name)); }
}  // namespace

int FloorBoss::spillShare(int cashToGive, double defense, int damage, int luck) {
    const double divisor = BasicNinjaEnemy::strikeDivisor(defense, damage);
    const int share = static_cast<int>(std::trunc(SPILL_FACTOR * cashToGive / divisor + 0.5));
    return share + luck;
}

int FloorBoss::spillFor(const BasicNinjaEnemy& boss, const MainChar& attacker) {
    // The knight of the run is asked, whatever attacker the hit names.
    const MainChar& knight = MainChar::instance ? *MainChar::instance : attacker;
    return spillShare(boss.cashToGive, boss.defense, knight.damage, knight.luck);
}

void FloorBoss::die(BasicNinjaEnemy& boss, const std::function<void()>& inheritedDeath, int resumeDelay) {
    // A second lethal call (a bomb and a strike in one frame, or a parked boss) must not
    // count a second kill nor resume the floor twice.
    if (boss.isDead || boss.isInCache) return;
    GameplayMain::inBoss = false;
    inheritedDeath();
    // Armed before the cut-scene starts, so that it runs before the tasks the cut-scene makes.
    DelayedTask::create([] { startSpawn(); }, resumeDelay);
    send(BusEvents::ENTER_FLOOR_CUTSCENE);
    GameplayMain::recordKilledBoss();
}

void FloorBoss::startSpawn() {
    send("e_ft_update_resume");
    LevelEventMonitor::changeZone();
    send(BusEvents::BG_RESUME_SCROLL);
    send(BusEvents::SPAWN_SPECIAL_FINISH);
}

}  // namespace varnholt
