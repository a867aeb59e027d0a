/*
 * Gives the monsters' death code its access to the run through replaceable function slots.
 * connect() fills them with lambdas over the run controller, its camera and the mission trackers,
 * after which pendingDrops() and due() hand out references into the run's own state. Before that,
 * and again after reset(), both refer to static storage kept here.
 */
#include "game/gameplay/enemies/MonsterLinks.h"

#include <cmath>

#include "game/display/advanced/ExtendedCam.h"
#include "game/gameplay/RunLinks.h"
#include "game/gameplay/LinkSlots.h"
#include "game/gameplay/RunMissionTrackers.h"
#include "game/management/GameplayMain.h"

namespace varnholt {

std::function<std::vector<StatsTable::Drop>*()> MonsterLinks::pendingDropList;
std::function<bool*(MonsterLinks::Due)> MonsterLinks::dueFlag;
std::function<void()> MonsterLinks::addBombKill;
std::function<void()> MonsterLinks::showMonstersRowProgress;
std::function<void(int)> MonsterLinks::spawnSpecialWave;
std::function<void(int)> MonsterLinks::addGoldGiven;
std::function<void(int)> MonsterLinks::camShake;
std::vector<StatsTable::Drop> MonsterLinks::ownDrops_;
bool MonsterLinks::ownDue_[4] = {false, false, false, false};

// A filled slot can still give null, as connect()'s lambda does while no run controller exists;
// the fallback list then serves. Fetch the reference anew for each use, because the list behind it
// changes once a controller appears.
std::vector<StatsTable::Drop>& MonsterLinks::pendingDrops() {
    if (pendingDropList)
        if (std::vector<StatsTable::Drop>* list = pendingDropList()) return *list;
    return ownDrops_;
}

// The fallback index is the enumerator's value, potion 0 to bomb 3, so a new enumerator also needs
// a longer ownDue_.
bool& MonsterLinks::due(Due which) {
    if (dueFlag)
        if (bool* flag = dueFlag(which)) return *flag;
    return ownDue_[static_cast<int>(which)];
}

namespace {
// Cuts the fraction toward zero: 7.9 reads "7".
std::string whole(double value) { return std::to_string(static_cast<long long>(std::trunc(value))); }
}  // namespace

void MonsterLinks::connect() {
    pendingDropList = [] { return GameplayMain::instance ? &GameplayMain::instance->spawnBonusArr : nullptr; };
    dueFlag = [](Due which) -> bool* {
        switch (which) {
            case Due::potion: return &GameplayMain::spawnAPotion;
            case Due::horn: return &GameplayMain::spawnAHorn;
            case Due::gold: return &GameplayMain::spawnGold;
            case Due::bomb: return &GameplayMain::spawnBomb;
        }
        return nullptr;
    };
    addBombKill = [] { GameplayMain::combo2 += 1; };
    showMonstersRowProgress = [] {
        const auto& chosen = RunMissionTrackers::missionVOForMonstersRow;
        if (!chosen || RunMissionTrackers::missionVOForMonstersRowAchieved) return;
        // The record as it stands now: the kill has just counted toward it.
        std::optional<ChosenMission> now = RunLinks::getMissionInChosen ? RunLinks::getMissionInChosen(chosen->title)
                                                                          : std::nullopt;
        // Without the lookup slot, or when it finds no mission of that title, the trackers' own
        // entry is shown. An advancement of 7 out of 10 reads "7/10".
        const ChosenMission& m = now ? *now : *chosen;
        RunLinks::call(RunLinks::missionProgressDisplay, m.title, whole(m.advancement) + "/" + whole(m.total));
    };
    spawnSpecialWave = [](int wave) { GameplayMain::spawnSpecialWave(wave); };
    addGoldGiven = [](int gold) { GameplayMain::goldGiven += gold; };
    camShake = [](int frames) {
        if (GameplayMain::camera) GameplayMain::camera->camShake(frames);
    };
}

void MonsterLinks::reset() {
    LinkSlots::clear(pendingDropList, dueFlag, addBombKill, showMonstersRowProgress, spawnSpecialWave, addGoldGiven,
                     camShake);
    ownDrops_.clear();
    for (bool& flag : ownDue_) flag = false;
}

}  // namespace varnholt
