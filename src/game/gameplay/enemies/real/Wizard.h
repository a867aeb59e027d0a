#pragma once

#include "game/gameplay/enemies/real/ZeldaSkullEnemy.h"

namespace varnholt {

// The teleporting caster, a skull shooter that stands still and lives in a cycle of delayed
// steps for as long as it lives:
//   appear at a random place ("appear", "wizard_appears")
//   +15 its balls come (the ball clip plays "makeBallsAppear")
//       +30 it waits for the throw frame chosen at random; 20 frames after it the balls fly
//           ("magic_balls"), +5 it vanishes ("disappear", "wizard_disappears"), +20 it
//           appears again elsewhere
//       +81 it becomes dangerous to land on ("magic_balls_appears") until it throws or vanishes
// The drawing's "disappeared" event (sent near the end of "disappear") takes it and its ball
// clip off screen. It has no physics, hover, countdown or out-of-screen test: its frame step
// is the hit bookkeeping alone.
//
// Subclasses (the eighth floor's boss) keep the cycle and may override each step.
class Wizard : public ZeldaSkullEnemy {
public:
    static constexpr const char* APPEAR = "appear";
    static constexpr const char* DISAPPEAR = "disappear";
    static constexpr const char* DISAPPEARED = "disappeared";
    static constexpr int BALLS_DELAY = 15;
    static constexpr int LISTEN_DELAY = 30;
    static constexpr int DANGER_DELAY = 81;
    static constexpr int VANISH_DELAY = 5;
    static constexpr int REAPPEAR_DELAY = 20;
    // Where it appears: x in [20, 700), y in [200, 400).
    static constexpr double APPEAR_X = 20, APPEAR_WIDTH = 680;
    static constexpr double APPEAR_Y = 200, APPEAR_HEIGHT = 200;
    static constexpr double OFF_SCREEN = -200;

    vh::Ref<DelayedTask> dtWizardMove;
    vh::Ref<DelayedTask> dtWizardDanger;

    void init() override;
    void similiInit() override;
    void commonInit() override;
    void commonDestroy() override;
    void shoot() override;

protected:
    virtual void appear();
    virtual void beginBeginShooting();
    virtual void makeMeDangerous();
    virtual void disappear();
    virtual void onDisappeared(vh::Event& event);
    void ffRetreat() override;

private:
    void hitBookkeepingOnly();
    static void cancel(vh::Ref<DelayedTask>& task);
};

}  // namespace varnholt
