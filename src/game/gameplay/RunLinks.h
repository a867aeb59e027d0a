#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/gameplay/ChosenMission.h"

namespace vh {
class DisplayObjectContainer;
}

namespace varnholt {

// The operations of the run controller, the progression monitor, the lava, the application
// shell, the front controller and the mission manager that the knight, the launch meter, the
// in-run display and the run's mission trackers call.
//
// Each is a plain function slot that the owner of the operation fills when the game is wired
// (GameBoot); an empty slot does nothing, a read through an empty slot gives the neutral
// value named at the slot. So the knight and his displays run on their own in tests, which
// fill the slots with recorders, and before the rest of the run is wired. Game thread only.
class RunLinks {
public:
    // --- run controller ---------------------------------------------------------------
    static std::function<void()> pauseGameplay;
    static std::function<void()> resumeGameplay;
    static std::function<void()> mainDied;
    // Writes the run's climbing speed through its setter (display, speed missions). Empty:
    // the speed is stored as it is, held at 0 or above.
    static std::function<void(double)> setGlobalSpeed;

    // --- progression monitor ------------------------------------------------------------
    static std::function<void()> enterJetPackCut;
    static std::function<void()> enterPower;
    static std::function<void()> exitPower;

    // --- lava -----------------------------------------------------------------------------
    // The lava's own movement per frame on screen (positive moves it down). Empty: 0.
    static std::function<double()> lavaAddedDisplaySpeed;
    static std::function<void(double)> setLavaAddedDisplaySpeed;
    static std::function<void()> lavaStopMe;
    static std::function<void()> lavaResumeMe;
    static std::function<void()> lavaStopMeOnDie;

    // --- application shell ----------------------------------------------------------------
    // Opens the relive offer; the offer calls back once, true when the player relives.
    static std::function<void(std::function<void(bool)>)> showRelive;
    static std::function<void(const std::string&)> showPromptPanel;
    static std::function<void(double, double)> showHandClickMC;
    static std::function<void()> hideHandClickMC;
    // Opens the first-run help; it calls back once when closed.
    static std::function<void(std::function<void()>)> displayHelpContentPanel;

    // The display of the application shell, on top of which the in-run display, the launch
    // meter's reaction picture and the pop-ups go. Empty: they stay off the display tree.
    static std::function<vh::DisplayObjectContainer*()> shellDisplay;

    // --- front controller -------------------------------------------------------------------
    static std::function<void()> pauseGame;
    static std::function<void()> displayPausePanel;
    static std::function<void()> resetMissionsProgressClips;
    static std::function<void(const std::string& title)> setMissionProgressClip;
    static std::function<void(const std::string& title, const std::string& text)> missionProgressDisplay;
    static std::function<void(const std::string& title)> hideMissionProgress;

    // --- missions -----------------------------------------------------------------------------
    // Empty: false (nothing advanced).
    static std::function<bool(const std::string& key, double amount)> incrementMission;
    static std::function<bool(const std::string& key)> mission;
    static std::function<void(const std::string& key)> resetMission;
    static std::function<void(const std::string& group)> unlockGroup;
    // The chosen mission whose group or title is the name. Empty: none.
    static std::function<std::optional<ChosenMission>(const std::string& name)> getMissionInChosen;

    // Writes the run's speed through setGlobalSpeed, or stores it held at 0 or above.
    static void writeGlobalSpeed(double value);
    static double readLavaSpeed() { return lavaAddedDisplaySpeed ? lavaAddedDisplaySpeed() : 0; }
    static void writeLavaSpeed(double value) { call(setLavaAddedDisplaySpeed, value); }
    static bool completeMission(const std::string& key) { return mission ? mission(key) : false; }

    // Fills the slots of the parts of the game that exist: the run controller's pause and
    // resume, the application shell, the front controller and the mission manager. The
    // run's own parts (progression monitor, lava, end of run, speed setter) fill theirs
    // when they are made.
    static void connect();

    // Empties every slot (tests).
    static void reset();

    // Calls a slot when it is filled.
    template <class Fn, class... Args>
    static void call(const Fn& fn, Args&&... args) {
        if (fn) fn(std::forward<Args>(args)...);
    }
};

}  // namespace varnholt
