#pragma once

#include "game/management/RunServices.h"

namespace varnholt {

// The run's services in the game: each forwards to the front controller, the mission and
// achievement stores, the in-run display, the launch meter, the run's mission trackers or
// the application shell, and does nothing while its receiver does not exist (no front
// controller or shell in a headless tool, for example). Installed once at start-up.
class GameRunServices : public RunServices {
public:
    static GameRunServices& instance();

    void runStarted(int prevKilledBossNum) override;
    void clearGoldGiven() override;
    void handOverTotals(const RunTotals& totals) override;
    void showFailure() override;
    void showHud() override;
    void emptyProjectilePools() override;
    void hideHud() override;
    void showCombo() override;
    void hideCombo() override;
    void refreshCombo(int count) override;
    void resetMissionsProgressClips() override;
    void displayPausePanel() override;
    std::string timify(int tenths) override;

    void resetChosenMissions() override;
    bool progressLocked() override;
    void setProgressLocked(bool locked) override;
    bool incrementMission(const std::string& key, double amount) override;
    void resetMission(const std::string& key) override;
    void achievement(const std::string& key) override;

    void hudShow(bool visible) override;
    void hudShowGameHud() override;
    void hudReset() override;
    void hudSpeed(double speed) override;
    void hudSetDistance(double distance, int nextDoorHeight) override;
    void hudSetComboPos(double x, double y) override;
    void hudShowTimer(bool visible) override;
    void hudTimeLeft(const std::string& text) override;

    void showLauncher() override;
    void setMissions() override;
    void checkSpeedMissions() override;
    void checkDistanceMissions() override;

    void showPromptPanel(const std::string& text) override;
    void updatePhysicalPower() override;
};

}  // namespace varnholt
