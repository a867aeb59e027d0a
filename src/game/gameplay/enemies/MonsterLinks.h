#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/management/StatsTable.h"

namespace varnholt {

// The operations and state of the run controller that a monster's death reads and writes:
// the pending drop list, the four due-pickup flags, the bomb chain, the monsters-in-a-row
// progress line, the horn's wave and the gold of the bags.
//
// Each is a function slot that the run controller fills when it is made; an empty slot falls
// back to storage of this class (the drop list and flags) or does nothing, so the monsters run
// on their own in tests and before the run is wired. Game thread only.
class MonsterLinks {
public:
    enum class Due { potion, horn, gold, bomb };

    // The run's pending drop list (`spawnBonusArr`). Empty: a list of this class.
    static std::function<std::vector<StatsTable::Drop>*()> pendingDropList;
    // The run's due-pickup flag (`spawnAPotion`, `spawnAHorn`, `spawnGold`, `spawnBomb`).
    // Empty: flags of this class.
    static std::function<bool*(Due)> dueFlag;
    // `combo2` + 1 through the run controller's setter.
    static std::function<void()> addBombKill;
    // Step of the death for a chosen monsters-in-a-row mission not achieved when the run
    // began: its progress line shows advancement "/" total.
    static std::function<void()> showMonstersRowProgress;
    // The horn's summoned wave (`spawnSpecialWave`).
    static std::function<void(int wave)> spawnSpecialWave;
    // Gold of a taken bag (`goldGiven` of the run controller).
    static std::function<void(int gold)> addGoldGiven;
    // The run camera's shake for a bomb blast.
    static std::function<void(int frames)> camShake;

    // Fills the slots from the run controller, its camera and the run's mission trackers.
    static void connect();

    static std::vector<StatsTable::Drop>& pendingDrops();
    static bool& due(Due which);

    // Empties every slot and the fallback storage (tests, run clearing).
    static void reset();

private:
    static std::vector<StatsTable::Drop> ownDrops_;
    static bool ownDue_[4];
};

}  // namespace varnholt
