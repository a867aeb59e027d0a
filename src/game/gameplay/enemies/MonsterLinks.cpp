#include "game/gameplay/enemies/MonsterLinks.h"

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

std::vector<StatsTable::Drop>& MonsterLinks::pendingDrops() {
    if (pendingDropList)
        if (std::vector<StatsTable::Drop>* list = pendingDropList()) return *list;
    return ownDrops_;
}

bool& MonsterLinks::due(Due which) {
    if (dueFlag)
        if (bool* flag = dueFlag(which)) return *flag;
    return ownDue_[static_cast<int>(which)];
}

void MonsterLinks::reset() {
    pendingDropList = nullptr;
    dueFlag = nullptr;
    addBombKill = nullptr;
    showMonstersRowProgress = nullptr;
    spawnSpecialWave = nullptr;
    addGoldGiven = nullptr;
    camShake = nullptr;
    ownDrops_.clear();
    for (bool& flag : ownDue_) flag = false;
}

}  // namespace varnholt
