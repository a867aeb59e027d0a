#include "game/gameplay/RunLinks.h"

#include <algorithm>

#include "game/management/GameplayMain.h"

namespace varnholt {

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

void RunLinks::writeGlobalSpeed(double value) {
    if (setGlobalSpeed) setGlobalSpeed(value);
    else GameplayMain::globalSpeed = std::max(0.0, value);
}

void RunLinks::reset() {
    pauseGameplay = resumeGameplay = mainDied = nullptr;
    setGlobalSpeed = nullptr;
    enterJetPackCut = enterPower = exitPower = nullptr;
    lavaAddedDisplaySpeed = nullptr;
    setLavaAddedDisplaySpeed = nullptr;
    lavaStopMe = lavaResumeMe = lavaStopMeOnDie = nullptr;
    showRelive = nullptr;
    showPromptPanel = nullptr;
    showHandClickMC = nullptr;
    hideHandClickMC = nullptr;
    displayHelpContentPanel = nullptr;
    shellDisplay = nullptr;
    pauseGame = displayPausePanel = resetMissionsProgressClips = nullptr;
    setMissionProgressClip = nullptr;
    missionProgressDisplay = nullptr;
    hideMissionProgress = nullptr;
    incrementMission = nullptr;
    mission = nullptr;
    resetMission = unlockGroup = nullptr;
    getMissionInChosen = nullptr;
}

}  // namespace varnholt
