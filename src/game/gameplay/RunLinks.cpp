/*
 * Joins the run's gameplay code to the objects that do the work, through static function slots.
 * connect fills each slot with a small lambda that forwards to GameplayMain, LevelEventMonitor,
 * Lava, the Varnholt shell, Global::fpi or MissionsManager, and reset empties them again. Targets
 * held by pointer are looked up at each call, so the slots can be filled before those objects
 * exist. Callers have to go through call or test the slot first, because invoking an empty
 * std::function throws.
 */
#include "game/gameplay/RunLinks.h"

#include <algorithm>

#include "game/Global.h"
#include "game/Varnholt.h"
#include "game/interfaceUtils/achievements/MissionVO.h"
#include "game/interfaceUtils/achievements/MissionsManager.h"
#include "game/management/FPI.h"
#include "game/gameplay/LevelEventMonitor.h"
#include "game/gameplay/LinkSlots.h"
#include "game/management/GameplayMain.h"
#include "game/objects/Lava.h"

namespace varnholt {

// Default construction leaves the slots empty, so until connect runs, RunLinks::call passes over
// them. A new slot needs a definition here, a lambda in connect and a place in the list in reset.
std::function<void()> RunLinks::pauseGameplay;
std::function<void()> RunLinks::resumeGameplay;
std::function<void()> RunLinks::mainDied;
std::function<void(double)> RunLinks::setGlobalSpeed;
std::function<void()> RunLinks::enterJetPackCut;
std::function<void()> RunLinks::enterPower;
std::function<void()> RunLinks::exitPower;
std::function<double()> RunLinks::lavaAddedDisplaySpeed;
std::function<void(double)> RunLinks::setLavaAddedDisplaySpeed;
std::function<void()> RunLinks::lavaStopMe;
std::function<void()> RunLinks::lavaResumeMe;
std::function<void()> RunLinks::lavaStopMeOnDie;
std::function<void(std::function<void(bool)>)> RunLinks::showRelive;
std::function<void(const std::string&)> RunLinks::showPromptPanel;
std::function<void(double, double)> RunLinks::showHandClickMC;
std::function<void()> RunLinks::hideHandClickMC;
std::function<void(std::function<void()>)> RunLinks::displayHelpContentPanel;
std::function<vh::DisplayObjectContainer*()> RunLinks::shellDisplay;
std::function<void()> RunLinks::pauseGame;
std::function<void()> RunLinks::displayPausePanel;
std::function<void()> RunLinks::resetMissionsProgressClips;
std::function<void(const std::string&)> RunLinks::setMissionProgressClip;
std::function<void(const std::string&, const std::string&)> RunLinks::missionProgressDisplay;
std::function<void(const std::string&)> RunLinks::hideMissionProgress;
std::function<bool(const std::string&, double)> RunLinks::incrementMission;
std::function<bool(const std::string&)> RunLinks::mission;
std::function<void(const std::string&)> RunLinks::resetMission;
std::function<void(const std::string&)> RunLinks::unlockGroup;
std::function<std::optional<ChosenMission>(const std::string&)> RunLinks::getMissionInChosen;

// Only the fallback clamps here: with the slot empty, -3 is stored as 0 and 4.5 as 4.5. With the
// slot filled the value is handed on unchanged, negative or not.
void RunLinks::writeGlobalSpeed(double value) {
    if (setGlobalSpeed) setGlobalSpeed(value);
    else GameplayMain::globalSpeed = std::max(0.0, value);
}

// Assigns every slot, so a second call replaces the lambdas of the first. No lambda captures a
// game object, so a slot neither keeps one alive nor holds on to an old pointer.
void RunLinks::connect() {
    // The run controller, the progression monitor and the lava.
    mainDied = [] { GameplayMain::mainDied(); };
    setGlobalSpeed = [](double value) { GameplayMain::globalSpeed = value; };
    enterJetPackCut = [] { LevelEventMonitor::enterJetPackCut(); };
    enterPower = [] { LevelEventMonitor::enterPower(); };
    exitPower = [] { LevelEventMonitor::exitPower(); };
    lavaAddedDisplaySpeed = [] { return Lava::addedDisplaySpeed; };
    setLavaAddedDisplaySpeed = [](double value) { Lava::addedDisplaySpeed = value; };
    lavaStopMe = [] { Lava::stopMe(); };
    lavaResumeMe = [] { Lava::resumeMe(); };
    lavaStopMeOnDie = [] { Lava::stopMeOnDie(); };
    pauseGameplay = [] {
        if (Varnholt::gameplayMain) Varnholt::gameplayMain->pauseGameplay();
    };
    resumeGameplay = [] {
        if (Varnholt::gameplayMain) Varnholt::gameplayMain->resumeGameplay();
    };
    // Captured by copy in the shell slots below. It stores no pointer, so each call asks for the
    // current instance and does nothing when that is null.
    auto shell = [] { return Varnholt::instance(); };
    // The callback is moved on to the shell. With no shell it is destroyed without being called,
    // so a caller must not count on an answer in that case.
    showRelive = [shell](std::function<void(bool)> answer) {
        if (Varnholt* s = shell()) s->showRelive(std::move(answer));
    };
    showPromptPanel = [shell](const std::string& text) {
        if (Varnholt* s = shell()) s->showPromptPanel(text);
    };
    showHandClickMC = [shell](double x, double y) {
        if (Varnholt* s = shell()) s->showHandClickMC(x, y);
    };
    hideHandClickMC = [shell] {
        if (Varnholt* s = shell()) s->hideHandClickMC();
    };
    displayHelpContentPanel = [shell](std::function<void()> closed) {
        if (Varnholt* s = shell()) s->displayHelpContentPanel(std::move(closed));
    };
    // Passes a null instance on as a null container, so a filled slot can still return null and
    // callers have to test the result as well as the slot.
    shellDisplay = [shell]() -> vh::DisplayObjectContainer* { return shell(); };
    pauseGame = [] {
        if (Global::fpi) Global::fpi->pauseGame();
    };
    displayPausePanel = [] {
        if (Global::fpi) Global::fpi->displayPausePanel();
    };
    resetMissionsProgressClips = [] {
        if (Global::fpi) Global::fpi->resetMissionsProgressClips();
    };
    // The front controller takes the mission object, not its title, so the title is resolved
    // first. A title that matches no chosen mission leaves the display alone.
    setMissionProgressClip = [](const std::string& title) {
        auto m = MissionsManager::getMissionInChosen(title);
        if (Global::fpi && m) Global::fpi->setMissionProgressClip(*m);
    };
    missionProgressDisplay = [](const std::string& title, const std::string& text) {
        if (Global::fpi) Global::fpi->missionProgressDisplay(title, text);
    };
    hideMissionProgress = [](const std::string& title) {
        if (Global::fpi) Global::fpi->hideMissionProgress(title);
    };
    incrementMission = [](const std::string& key, double amount) { return MissionsManager::incrementMission(key, amount); };
    mission = [](const std::string& key) { return MissionsManager::mission(key); };
    resetMission = [](const std::string& key) { MissionsManager::resetMission(key); };
    unlockGroup = [](const std::string& group) { MissionsManager::unlockGroup(group); };
    // Hands out a copy taken at the time of the call, which spares callers the MissionVO type.
    // Progress made later doesn't show in a copy already held; ask again to see it.
    getMissionInChosen = [](const std::string& name) -> std::optional<ChosenMission> {
        vh::Ref<MissionVO> m = MissionsManager::getMissionInChosen(name);
        if (!m) return std::nullopt;
        ChosenMission c;
        c.title = m->title;
        c.achieved = m->achieved;
        c.advancement = m->advancement;
        c.total = m->total;
        c.maxToGet = m->maxToGet;
        c.difficulty = m->difficulty();
        c.iconName = m->iconName;
        return c;
    };
}

// The list is written out by hand. A slot left out would keep its lambda after a reset and go on
// reaching the real game from a test.
void RunLinks::reset() {
    LinkSlots::clear(pauseGameplay, resumeGameplay, mainDied, setGlobalSpeed, enterJetPackCut, enterPower, exitPower,
                     lavaAddedDisplaySpeed, setLavaAddedDisplaySpeed, lavaStopMe, lavaResumeMe, lavaStopMeOnDie,
                     showRelive, showPromptPanel, showHandClickMC, hideHandClickMC, displayHelpContentPanel,
                     shellDisplay, pauseGame, displayPausePanel, resetMissionsProgressClips, setMissionProgressClip,
                     missionProgressDisplay, hideMissionProgress, incrementMission, mission, resetMission, unlockGroup,
                     getMissionInChosen);
}

}  // namespace varnholt
