#pragma once

#include <array>

#include "game/platformerBasics/beings/DisplayedBeign.h"
#include "platform/core/Ref.h"

namespace varnholt {

class FireAnimation;

// The hazard under the knight. One is made at each run start, at y 800 in the level's layer
// stack on top of the other layers, and ends with the run's other game objects. It moves only
// by the shared addedDisplaySpeed that the knight and the monsters push (positive moves it
// down, away from the knight), within 550 to 800 while it rises and falls; after a floor
// rocket or a boss stretch it sinks away. A knight whose attack zone touches its zone while
// it is up (y below 600) dies in it, or bounces off while invincible.
//
// Its art ("objects.lavaClip") holds its hit zone, a monster-style weak zone; six flames play
// over its top edge while it is in view. Per-frame cost: a few comparisons and the flames.
class Lava : public DisplayedBeign {
public:
    // The lava's own movement per frame, in pixels of the level.
    static double addedDisplaySpeed;

    static constexpr double START_Y = 800;
    // Bounds of the rise and fall.
    static constexpr double LOWEST_Y = 800;
    static constexpr double HIGHEST_Y = 550;
    // Above this y the lava neither burns nor warns.
    static constexpr double DANGER_Y = 600;
    // Below this y its flames move.
    static constexpr double FLAMES_Y = 750;
    static constexpr double SINK_SPEED = 10;
    static constexpr double SUNK_Y = 1600;

    Lava();
    ~Lava() override;

    // The being's start; the task then waits, off, for "beginMainGameplay".
    void init() override;
    void destroy() override;

    // The lava sinks away from now on (whether its task runs is not changed).
    static void stopMe(vh::Event* event = nullptr);
    // The lava moves again by addedDisplaySpeed.
    static void resumeMe(vh::Event* event = nullptr);
    // The lava stands still (the knight's final death).
    static void stopMeOnDie();

    // The lava of the current run, or null.
    static Lava* current() { return current_; }

    bool running() const;
    bool sinking() const { return sinking_; }

protected:
    // The normal step.
    void ffUpdate() override;

private:
    void ffSink();
    void onWeakTouched(TouchEvent& e);
    void onBeginMainGameplay(vh::Event& e);
    void onStopLevel(vh::Event& e);

    static Lava* current_;

    std::array<vh::Ref<FireAnimation>, 6> flames_;
    bool sinking_ = false;
};

}  // namespace varnholt
