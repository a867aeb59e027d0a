#pragma once

#include <string>
#include <string_view>

namespace varnholt {

// The run's totals handed to the front controller at the end of a run.
struct RunTotals {
    // The distance in whole metres (halves up).
    int distThisRun = 0;
    // `lastKilledBoss` of the player record at the end of the run.
    int nowKilledBossNum = 0;
    // Whole metres plus the gold-bag gold of the run.
    int totalCashThisRun = 0;
    // Main-gameplay time in milliseconds.
    int timeThisRun = 0;
};

// What the run asks of the rest of the game: the front controller, the missions and
// achievements, the in-run display, the launch meter, the run's mission trackers and the
// application shell. The run controller, the progression monitor and the lava call only
// this, so the run is built and tested without the screens; the game installs the one
// implementation that forwards to the real classes (GameplayMain::setServices), and tests
// install a recorder.
//
// Every operation defaults to doing nothing (reads give the neutral value), so a missing
// piece of the game never stops a run. Game thread only.
class RunServices {
public:
    virtual ~RunServices() = default;

    // --- front controller -------------------------------------------------------------
    // A run starts: the front controller's `totalCashThisRun` = 0 and `prevKilledBossNum`.
    virtual void runStarted(int prevKilledBossNum) {}
    // The end of a run, 15 frames after the death: the front controller's `goldGiven` = 0.
    virtual void clearGoldGiven() {}
    // The run's totals, just before the end-of-run chain.
    virtual void handOverTotals(const RunTotals& totals) {}
    // The end-of-run chain (`showFailure`).
    virtual void showFailure() {}
    // The in-run display through the front controller (`showHud`, `hideHud`).
    virtual void showHud() {}
    virtual void hideHud() {}
    // The bomb-combo pop-up (`showCombo`, `hideCombo`, `refreshCombo`).
    virtual void showCombo() {}
    virtual void hideCombo() {}
    virtual void refreshCombo(int count) {}
    virtual void resetMissionsProgressClips() {}
    // Sends "pauseGame" and opens the pause screen.
    virtual void displayPausePanel() {}
    // Minutes, seconds and tenths of a time in tenths of a second ("00:12:30").
    virtual std::string timify(int tenths) { return {}; }

    // --- missions and achievements -----------------------------------------------------
    virtual void resetChosenMissions() {}
    virtual bool progressLocked() { return false; }
    virtual void setProgressLocked(bool locked) {}
    virtual bool incrementMission(const std::string& key, double amount = 1) { return false; }
    virtual void resetMission(const std::string& key) {}
    // Wins achievement "2" or "6" once.
    virtual void achievement(const std::string& key) {}

    // --- monster projectiles -----------------------------------------------------------
    // Empties the parked projectiles by class (`cache` of the projectile base), when a run is
    // cleared.
    virtual void emptyProjectilePools() {}

    // --- in-run display (HudController) ------------------------------------------------
    virtual void hudShow(bool visible) {}
    virtual void hudShowGameHud() {}
    virtual void hudReset() {}
    virtual void hudSpeed(double speed) {}
    virtual void hudSetDistance(double distance, int nextDoorHeight) {}
    virtual void hudSetComboPos(double x, double y) {}
    virtual void hudShowTimer(bool visible) {}
    virtual void hudTimeLeft(const std::string& text) {}

    // --- launch meter and mission trackers ------------------------------------------------
    virtual void showLauncher() {}
    // Arms the run's mission trackers (`setMissions`).
    virtual void setMissions() {}
    // The checks inside the speed and distance setters.
    virtual void checkSpeedMissions() {}
    virtual void checkDistanceMissions() {}

    // --- application shell ---------------------------------------------------------------
    virtual void showPromptPanel(const std::string& text) {}
    // Lets the heart clock catch up after the background (iOS).
    virtual void updatePhysicalPower() {}
};

}  // namespace varnholt
