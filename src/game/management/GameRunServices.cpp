/*
 * Turns each request a run makes into one call on the part of the game that answers it, or into
 * direct writes to the front controller's statics. A run uses it in order: runStarted clears the
 * old totals, the display calls follow the climb, then handOverTotals fills the figures before
 * showFailure brings up the closing screen. Receivers reached through a pointer are tested at each
 * call, so they may come or go between calls, while the static stores need no object. The mission
 * checks take no arguments and read the speed and distance back from GameplayMain.
 */
#include "game/management/GameRunServices.h"

#include <cmath>

#include "game/Global.h"
#include "game/Varnholt.h"
#include "game/gameplay/RunMissionTrackers.h"
#include "game/gameplay/enemies/projectiles/BasicProjectile.h"
#include "game/gameplay/ui/HudController.h"
#include "game/gameplay/ui/Launcher.h"
#include "game/interfaceUtils/achievements/AchievementsManager.h"
#include "game/interfaceUtils/achievements/MissionsManager.h"
#include "game/management/FPI.h"
#include "game/management/GameplayMain.h"

namespace varnholt {

GameRunServices& GameRunServices::instance() {
    // The object is allocated on the first call and not deleted, so a pointer installed with
    // GameplayMain::setServices stays valid even while other statics are being destroyed at exit.
    static GameRunServices* services = new GameRunServices();
    return *services;
}

// --- front controller ---------------------------------------------------------------------

void GameRunServices::runStarted(int prevKilledBossNum) {
    // These are statics of FPI, so they are reset even when no front controller object exists. The
    // boss count kept here is the one from before the run; handOverTotals later sets the count
    // after it.
    FPI::totalCashThisRun = 0;
    FPI::killScore = 0;
    FPI::loots.clear();
    FPI::prevKilledBossNum = prevKilledBossNum;
}

void GameRunServices::clearGoldGiven() { FPI::goldGiven = 0; }

void GameRunServices::handOverTotals(const RunTotals& totals) {
    // The cash is read before the run's distance is added, and goldAfterDist builds on it, so this
    // line has to come first. With 500 in the record and 320 metres climbed, goldBefore is 500 and
    // goldAfterDist is 820. Gold from bags is not part of that sum; it arrives only within
    // totalCashThisRun. Without a player record the sum starts from 0.
    FPI::goldBefore = Global::gameStats ? Global::gameStats->cash() : 0;
    FPI::distThisRun = totals.distThisRun;
    FPI::goldDistThisRound = totals.distThisRun;
    FPI::goldAfterDist = FPI::goldBefore + totals.distThisRun;
    FPI::nowKilledBossNum = totals.nowKilledBossNum;
    FPI::totalCashThisRun = totals.totalCashThisRun;
    FPI::timeThisRun = totals.timeThisRun;
}

void GameRunServices::showFailure() {
    if (Global::fpi) Global::fpi->showFailure();
}
void GameRunServices::showHud() {
    if (Global::fpi) Global::fpi->showHud();
}
void GameRunServices::hideHud() {
    if (Global::fpi) Global::fpi->hideHud();
}
void GameRunServices::showCombo() {
    if (Global::fpi) Global::fpi->showCombo();
}
void GameRunServices::hideCombo() {
    if (Global::fpi) Global::fpi->hideCombo();
}
void GameRunServices::refreshCombo(int count) {
    if (Global::fpi) Global::fpi->refreshCombo(count);
}
void GameRunServices::resetMissionsProgressClips() {
    if (Global::fpi) Global::fpi->resetMissionsProgressClips();
}
void GameRunServices::displayPausePanel() {
    if (Global::fpi) Global::fpi->displayPausePanel();
}
std::string GameRunServices::timify(int tenths) { return FPI::timify(tenths); }

// --- missions and achievements ----------------------------------------------------------

void GameRunServices::resetChosenMissions() { MissionsManager::resetChosenMissions(); }
bool GameRunServices::progressLocked() { return MissionsManager::progressLocked; }
void GameRunServices::setProgressLocked(bool locked) { MissionsManager::progressLocked = locked; }
bool GameRunServices::incrementMission(const std::string& key, double amount) {
    return MissionsManager::incrementMission(key, amount);
}
void GameRunServices::resetMission(const std::string& key) { MissionsManager::resetMission(key); }
void GameRunServices::achievement(const std::string& key) { AchievementsManager::achievement(key); }

// --- in-run display, launch meter, trackers -------------------------------------------------

void GameRunServices::hudShow(bool visible) { HudController::instance().showHud(visible); }
void GameRunServices::hudShowGameHud() { HudController::instance().showGameHud(); }
void GameRunServices::hudReset() { HudController::instance().reset(); }
void GameRunServices::hudSpeed(double speed) { HudController::instance().setSpeed(speed); }
void GameRunServices::hudSetDistance(double distance, int nextDoorHeight) {
    HudController::instance().setDistance(distance, nextDoorHeight);
}
void GameRunServices::hudSetComboPos(double x, double y) { HudController::instance().setComboPos(x, y); }
void GameRunServices::hudShowTimer(bool visible) { HudController::instance().showTimer(visible); }
void GameRunServices::hudTimeLeft(const std::string& text) { HudController::instance().setTimeLeft(text); }

void GameRunServices::showLauncher() {
    if (const auto& launcher = Launcher::getInstance()) launcher->show();
}
void GameRunServices::setMissions() { RunMissionTrackers::setMissions(); }
// The value is read from GameplayMain here rather than passed in, so a setter has to store the new
// speed before it calls this; otherwise the check would judge the previous value. The distance
// check below depends on the same order.
void GameRunServices::checkSpeedMissions() { RunMissionTrackers::checkSpeed(GameplayMain::globalSpeed); }
void GameRunServices::checkDistanceMissions() { RunMissionTrackers::checkDistance(GameplayMain::distance); }

// --- application shell ----------------------------------------------------------------------

void GameRunServices::showPromptPanel(const std::string& text) {
    if (Varnholt* shell = Varnholt::instance()) shell->showPromptPanel(text);
}
void GameRunServices::updatePhysicalPower() {
    if (Varnholt* shell = Varnholt::instance()) shell->updatePhysicalPower();
}

}  // namespace varnholt

namespace varnholt {

void GameRunServices::emptyProjectilePools() { BasicProjectile::emptyCache(); }

}  // namespace varnholt
