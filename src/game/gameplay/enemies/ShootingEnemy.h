#pragma once

#include <string>
#include <vector>

#include "game/gameplay/enemies/BasicNinjaEnemy.h"

namespace varnholt {

class BasicProjectile;

// A monster that shoots: a countdown from its start, a warning (flash and the "prepShoot"
// frame), then a burst of `burstNumber` shots a short random gap apart, repeated `repeat`
// times (0 or less: for ever). Each shot is a projectile of the drawn kind "enemy." +
// `assetToShoot`, aimed at the knight (or at a fixed angle), fired from the drawing's part
// "shooter1" when it has one, else from the monster's position.
//
// Shooting monsters never count in the wave count: a wave waits for none of them.
class ShootingEnemy : public BasicNinjaEnemy {
public:
    static constexpr double PI_AIM = 3.14159;  // the aim's and the rotation's degree factor
    static constexpr const char* MUZZLE = "shooter1";

    ShootingEnemy();

    // --- stat-record fields ---------------------------------------------------------------
    std::string assetToShootString;
    double projectileSpeed = 3;
    int burstNumber = 1;
    int burstTime = 10;
    int maxTimeBeforeShooting = 45;
    int warningTime = 30;
    int firstAdvance = 30;
    int repeat = 1;

    // --- run state ------------------------------------------------------------------------
    bool aimForOpponent = true;
    bool readyToShoot = true;
    int curBurstNumber = 0;
    int curTimeBeforeShooting = 0;
    vh::WeakRef<vh::DisplayObject> shooter;
    vh::Ref<DelayedTask> dtShoot;

    // The asset class of the projectile ("enemy." + assetToShootString), empty without one.
    const std::string& assetToShoot() const { return assetToShoot_; }
    // Switches the projectile kind (the record's `assetToShoot` word) for the next shots.
    void setProjectileKind(const std::string& kind);

    void init() override;
    void getStats() override;
    void commonInit() override;
    void commonDestroy() override;
    void destroy() override;
    void timelineSpawn() override {}
    void die(MainChar* attacker, bool fromBomb = false) override;
    bool setStat(std::string_view key, double value) override;
    bool setStat(std::string_view key, std::string_view text) override;

    virtual void beginShooting();
    virtual void shoot();
    virtual void shootVerif();
    // Velocity of a shot: towards the knight (from the monster, or from `from`) turned by
    // `angle` degrees, or at `angle` degrees when not aiming at him; `projectileSpeed` long.
    virtual vh::Point aimTarget(double angle = 0);
    virtual vh::Point aimTarget(double angle, vh::Point from);
    // Fires one projectile with that velocity from `start` (or the monster's position) and
    // returns it; null when the kind cannot be made (said once on stderr).
    vh::Ref<BasicProjectile> shootProjectile(double vx, double vy);
    vh::Ref<BasicProjectile> shootProjectile(double vx, double vy, vh::Point start);
    // `count` directions of speed 2 spread over `fanAngle` degrees, upward, the last angle
    // first; only direction 0 is known (any other gives an empty list).
    static std::vector<vh::Point> getSectorArr(int count, int fanAngle = 120, int direction = 0);

    // The muzzle's position in the coordinates of the monster's container; the monster's own
    // position without a muzzle part.
    vh::Point muzzlePoint(const char* partName = MUZZLE) const;
    // As muzzlePoint for a muzzle the kind's drawing must have: without it the shot starts at
    // the monster's position and the fault is said once on stderr.
    vh::Point requiredMuzzle(const char* partName);

protected:
    void ffUpdate() override;
    // The base frame step without the countdown.
    void ffUpdate2() { BasicNinjaEnemy::ffUpdate(); }
    // The side rule of the side shooters: spawned left of the middle (x < 360), the monster
    // faces right (scale x -0.7) and true is returned; otherwise it faces left.
    bool faceSpawnSide();
    // Goes to the shot frame and plays (when the drawing has one).
    void playShootFrame();
    // Cancels the pending shot.
    void cancelShot();
    // A shot of the default kind: the shot frame, the aim, the projectile from the muzzle.
    void fireAimed();

private:
    vh::Ref<BasicProjectile> fire(double vx, double vy, vh::Point start);
    std::string assetToShoot_;
};

}  // namespace varnholt
