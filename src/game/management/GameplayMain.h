#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace varnholt {

class ExtendedCam;
class LevelSprite;

// The run controller's static state that the game engine reads. The run controller itself
// (its instance, the run's set-up and clearing) lives in this class too; the fields below
// are the run's, valid between the start and the clearing of a run.
class GameplayMain {
public:
    // Made once by the application shell, right after the front controller's init.
    GameplayMain();
    virtual ~GameplayMain();
    GameplayMain(const GameplayMain&) = delete;
    GameplayMain& operator=(const GameplayMain&) = delete;

    // The operations the shell and the front controller call. Until the run fills them in
    // they do nothing; they are virtual so that tests of the menus can stand in for the run.
    // Starts a run (the preparation screen's start, a restart from the pause screen).
    virtual void newSession(vh::Event* event = nullptr);
    // Tears the current run down; nothing on a run already cleared.
    virtual void clearGameplay();
    // Pauses and resumes the run (state "paused" and "playing").
    virtual void pauseGameplay(vh::Event* event = nullptr);
    virtual void resumeGameplay(vh::Event* event = nullptr);

    // The knight's climbing speed, never below 0; the backgrounds scroll by it.
    static double globalSpeed;
    // Metres climbed in the current run.
    static double distance;
    // A floor wave has been made and its boss has not died.
    static bool inBoss;
    // The level's layer stack of the current run (its game layer and effects layer).
    static vh::Ref<LevelSprite> levelContent;
    // The run camera, made once.
    static vh::Ref<ExtendedCam> camera;
    // The relive offer is open (set by the knight's death and by the offer itself).
    static bool inRelivePanel;
    // Whole seconds of main-gameplay time, refreshed with each distance update.
    static double elapsedTime;
    // elapsedTime at the knight's last dive (the survival missions count from it).
    static double lastDashedTime;
    // distance at the knight's last fall (the distance missions count from it).
    static int previousDistance;
};

}  // namespace varnholt
