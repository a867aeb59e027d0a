#pragma once

#include <string>

#include "game/gameplay/enemies/ShootingEnemy.h"

namespace varnholt {

class WizardProjectiles;

// A shooting monster that carries a ball clip (`myProjClip`, made at its first start on top of
// its container). Instead of aiming, its wind-up waits for the clip to reach one of its two
// throw frames, chosen at random; 20 frames later it fires one ball from each marker of the
// clip, outward from the clip's centre, and shows the clip empty. It throws once in its life.
//
// While `flagDangerSpike` is set, a falling knight who lands on it is hurt at once (and still
// strikes it). It never counts in the wave count.
class ZeldaSkullEnemy : public ShootingEnemy {
public:
    static constexpr int FIVE_BALLS = 5;
    static constexpr const char* FIVE_BALL_CLIP = "enemy.wizardProj";
    static constexpr const char* SIX_BALL_CLIP = "enemy.wizardLv2Proj";
    // Frames from the throw frame to the balls leaving.
    static constexpr int THROW_DELAY = 20;

    int numProjectiles = 4;
    bool flagDangerSpike = false;
    vh::Ref<WizardProjectiles> myProjClip;

    void init() override;
    void similiInit() override;
    void similiDestroy() override;
    void commonInit() override;
    void commonDestroy() override;
    void destroy() override;
    void beginShooting() override;
    void shoot() override;
    using ShootingEnemy::aimTarget;
    // The velocity of a ball thrown at `angle` radians: `projectileSpeed` long.
    vh::Point aimTarget(double angle = 0) override;
    bool setStat(std::string_view key, double value) override;

    // The throw event that the current wind-up waits for, empty when none is pending.
    const std::string& awaitedThrow() const { return awaitedThrow_; }

protected:
    void onWeakTouched(TouchEvent& event) override;
    virtual void onThrow(vh::Event& event);
    // Keeps the ball clip on the monster's position.
    void placeBallClip();

private:
    void makeBallClip();
    void stopListeningForThrow();

    std::string awaitedThrow_;
};

}  // namespace varnholt
