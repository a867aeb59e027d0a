#pragma once

#include "platform/core/Ref.h"

namespace varnholt {

class ExtendedCam;
class LevelSprite;

// The run controller's static state that the game engine reads. The run controller itself
// (its instance, the run's set-up and clearing) lives in this class too; the fields below
// are the run's, valid between the start and the clearing of a run.
class GameplayMain {
public:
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
};

}  // namespace varnholt
