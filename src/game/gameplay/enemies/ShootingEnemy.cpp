/*
 * Times a monster's bursts and launches its projectiles. commonInit() loads a countdown that
 * ffUpdate() runs down; at zero beginShooting() gives the warning and schedules shoot(), which
 * fires and lets shootVerif() schedule the next shot, reload the countdown or stop. All shots end
 * in fire(), which reuses a parked projectile or makes a new one. dtShoot holds the one pending
 * step of this chain, so cancelling it halts the shooting.
 */
#include "game/gameplay/enemies/ShootingEnemy.h"

#include <cmath>
#include <iostream>
#include <numbers>
#include <set>

#include "game/SoundManager.h"
#include "game/SwcDefine.h"
#include "game/display/effects/FlashWhenHit.h"
#include "game/display/framer/DelayedTask.h"
#include "game/gameplay/enemies/projectiles/BasicProjectile.h"
#include "game/management/StatFieldTable.h"
#include "platform/core/Rng.h"

namespace varnholt {

namespace {

constexpr const char* PREP_SHOOT = "prepShoot";
constexpr const char* SHOOT = "shoot";
constexpr int WARNING_FLASH_INTERVAL = 2;

// insert() reports true only for a new text, so a fault met at each shot is printed a single time
// per run of the program.
void reportOnce(const std::string& what) {
    static std::set<std::string> said;
    if (said.insert(what).second) std::cerr << "shooter: " << what << "\n";
}

const StatFieldTable<ShootingEnemy>& fields() {
    static const StatFieldTable<ShootingEnemy> table{
        {"projectileSpeed", &ShootingEnemy::projectileSpeed},
        {"burstNumber", &ShootingEnemy::burstNumber},
        {"burstTime", &ShootingEnemy::burstTime},
        {"maxTimeBeforeShooting", &ShootingEnemy::maxTimeBeforeShooting},
        {"warningTime", &ShootingEnemy::warningTime},
        {"firstAdvance", &ShootingEnemy::firstAdvance},
        {"repeat", &ShootingEnemy::repeat},
    };
    return table;
}

// The kinds whose drawing points up and is turned towards the flight.
bool turnsToFlight(const std::string& kind) {
    return kind == "Shuriken" || kind == "Shuriken2" || kind == "Shuriken3" || kind == "ShurikenBoss";
}

}  // namespace

ShootingEnemy::ShootingEnemy() { defense = 1; }

bool ShootingEnemy::setStat(std::string_view key, double value) {
    return fields().set(*this, key, value) || BasicNinjaEnemy::setStat(key, value);
}

// Only the word is stored here; getStats() derives the class name from it after the base has done
// its part.
bool ShootingEnemy::setStat(std::string_view key, std::string_view text) {
    if (key == "assetToShoot") {
        assetToShootString = std::string(text);
        return true;
    }
    return fields().set(*this, key, text) || BasicNinjaEnemy::setStat(key, text);
}

void ShootingEnemy::getStats() {
    BasicNinjaEnemy::getStats();
    setProjectileKind(assetToShootString);
}

// Keeps the word and the class name in step: fire() picks sound and rotation by the word but
// creates and looks up by the class name.
void ShootingEnemy::setProjectileKind(const std::string& kind) {
    assetToShootString = kind;
    assetToShoot_ = kind.empty() ? std::string() : "enemy." + kind;
}

void ShootingEnemy::init() {
    defense = 1;
    shooter = getChildByName(MUZZLE);
    BasicNinjaEnemy::init();
}

void ShootingEnemy::commonInit() {
    // The warning and the advance come off the first wait. With the defaults 45 - 30 - 30 = -15,
    // raised to 1, so the first update starts the warning. The floor matters because ffUpdate()
    // decrements before it tests for exactly 0.
    curTimeBeforeShooting = std::max(1, maxTimeBeforeShooting - warningTime - firstAdvance);
    curBurstNumber = burstNumber;
    BasicNinjaEnemy::commonInit();
    play();
}

void ShootingEnemy::ffUpdate() {
    if (readyToShoot) {
        // After reaching 0 the counter runs on below it, so the warning starts once until
        // shootVerif() reloads it.
        --curTimeBeforeShooting;
        if (curTimeBeforeShooting == 0) beginShooting();
    }
    BasicNinjaEnemy::ffUpdate();
}

void ShootingEnemy::beginShooting() {
    FlashWhenHit::create(self(), warningTime, WARNING_FLASH_INTERVAL, false);
    if (frameOfLabel(PREP_SHOOT) > 0) playFrom(PREP_SHOOT);
    // Drops a shot still pending, so that two chains never run side by side.
    cancelShot();
    dtShoot = makeDelay([this] { shoot(); }, warningTime);
}

void ShootingEnemy::shoot() {
    // Returning here also skips shootVerif(), which ends the chain.
    if (isDead) return;
    fireAimed();
    shootVerif();
}

void ShootingEnemy::playShootFrame() {
    if (frameOfLabel(SHOOT) > 0) playFrom(SHOOT);
}

bool ShootingEnemy::faceSpawnSide() {
    const bool left = x() < 360;
    setScaleX(left ? -SCALE : SCALE);
    return left;
}

vh::Point ShootingEnemy::requiredMuzzle(const char* partName) {
    if (!getChildByName(partName)) reportOnce("\"" + tag + "\" has no muzzle \"" + partName + "\"; it fires from its centre");
    return muzzlePoint(partName);
}

// The aim is taken from the monster's position while the shot starts at the muzzle, so its path
// runs parallel to the line between monster and knight.
void ShootingEnemy::fireAimed() {
    playShootFrame();
    const vh::Point v = aimTarget();
    shootProjectile(v.x, v.y, muzzlePoint());
}

// Both counters are decremented and then compared with exactly 0. A burstNumber of 3 thus gives
// two further shots, and a repeat of 1 stops after one burst, while 0 becomes -1 and keeps going.
void ShootingEnemy::shootVerif() {
    dtShoot.reset();
    --curBurstNumber;
    if (curBurstNumber != 0) {
        // Shortens the gap by a random part of up to a third: with burstTime 10 and a draw of 0.5,
        // 10 - 1.67 is cut to 8.
        const int gap = static_cast<int>(burstTime - vh::Rng::next() * burstTime / 3.0);
        dtShoot = makeDelay([this] { shoot(); }, std::max(1, gap));
        return;
    }
    --repeat;
    if (repeat != 0) {
        curBurstNumber = burstNumber;
        readyToShoot = true;
        // Later waits use the full time, with neither the warning nor the advance taken off.
        curTimeBeforeShooting = maxTimeBeforeShooting;
    }
}

vh::Point ShootingEnemy::aimTarget(double angle) { return aimTarget(angle, vh::Point(x(), y())); }

// Only the direction to the knight counts, not his distance. Unaimed, an angle of 0 at speed 3
// gives (3, 0), and 90 gives about (0, 3), which is downward on the screen.
vh::Point ShootingEnemy::aimTarget(double angle, vh::Point from) {
    double direction = angle * PI_AIM / 180;
    if (aimForOpponent) {
        const vh::Point t = getTarget(from);
        direction = std::atan2(t.y, t.x) + angle * PI_AIM / 180;
    }
    return {std::cos(direction) * projectileSpeed, std::sin(direction) * projectileSpeed};
}

vh::Point ShootingEnemy::muzzlePoint(const char* partName) const {
    auto part = getChildByName(partName);
    vh::DisplayObjectContainer* container = parent();
    if (!part || !container) return {x(), y()};
    // The shot becomes a child of the monster's container, so the part's origin goes through stage
    // coordinates into that container's space.
    return container->stageToLocal(part->localToStage({0, 0}));
}

vh::Ref<BasicProjectile> ShootingEnemy::shootProjectile(double vx, double vy) { return fire(vx, vy, {x(), y()}); }

vh::Ref<BasicProjectile> ShootingEnemy::shootProjectile(double vx, double vy, vh::Point start) {
    return fire(vx, vy, start);
}

vh::Ref<BasicProjectile> ShootingEnemy::fire(double vx, double vy, vh::Point start) {
    vh::DisplayObjectContainer* container = parent();
    if (!container) return nullptr;
    if (assetToShoot_.empty()) {
        reportOnce("\"" + tag + "\" names no projectile kind; it does not shoot");
        return nullptr;
    }
    const std::string& kind = assetToShootString;
    if (kind == "Shuriken" || kind == "Shuriken2" || kind == "Shuriken3" || kind == "FollowShotProj")
        SoundManager::addSound("enemy_projectile_0" + std::to_string(static_cast<int>(vh::Rng::next() * 4)), true);
    else if (kind == "ShurikenBoss")
        SoundManager::addSound("cannon_shoot", true);

    int rotation = 0;
    // The drawing points up, hence the added 90: a flight to the right (3, 0) gives 90, straight
    // up gives 0. Whole degrees let shots of nearly equal direction share a cache entry.
    if (turnsToFlight(kind)) rotation = static_cast<int>(std::trunc(std::atan2(vy, vx) * 180 / PI_AIM + 90));

    vh::Ref<BasicProjectile> shot = BasicProjectile::take(assetToShoot_, rotation);
    const bool revived = shot != nullptr;
    if (!shot) {
        shot = std::dynamic_pointer_cast<BasicProjectile>(SwcDefine::create(assetToShoot_));
        if (!shot) {
            reportOnce("projectile kind \"" + assetToShoot_ + "\" cannot be made; the shot is skipped");
            return nullptr;
        }
        // The projectile is later parked under its tag plus rotation, so the tag must equal the
        // name that take() searches for.
        shot->tag = assetToShoot_;
    }
    shot->setX(start.x);
    shot->setY(start.y);
    shot->vX = vx;
    shot->vY = vy;
    // Must be set before init(), which turns the drawing by it. A revived shot was parked under
    // this same rotation and is already turned.
    shot->rotat = rotation;
    if (kind == "ShurikenBig") shot->setScaleX(vx > 0 ? 1 : -1);
    container->addChild(shot);
    if (revived)
        shot->similiInit();
    else
        shot->init();
    // Set on revived shots too, since the cache is shared by monsters whose damage may differ.
    shot->setDamage(damage());
    return shot;
}

// The step divides by count, not count - 1, so one edge of the fan is left out. Four points over
// 120 degrees lie at 120, 90, 60 and 30 degrees, the first being about (-1, -1.73).
std::vector<vh::Point> ShootingEnemy::getSectorArr(int count, int fanAngle, int direction) {
    std::vector<vh::Point> points;
    if (direction != 0 || count <= 0) return points;
    const double step = static_cast<double>(fanAngle) / count;
    points.reserve(count);
    for (int i = count - 1; i >= 0; --i) {
        const double angle = ((180.0 - fanAngle) / 2 + i * step) * std::numbers::pi / 180;
        points.push_back({2 * std::cos(angle), -2 * std::sin(angle)});
    }
    return points;
}

void ShootingEnemy::cancelShot() {
    if (dtShoot) {
        // Disabled before the handle is dropped, because releasing this reference alone need not
        // stop a task held elsewhere, and its callback uses a plain `this`.
        dtShoot->setEnabled(false);
        dtShoot.reset();
    }
}

void ShootingEnemy::die(MainChar* attacker, bool fromBomb) {
    cancelShot();
    BasicNinjaEnemy::die(attacker, fromBomb);
}

// Covers removal without a death. A repeated cancel finds an empty handle and does nothing.
void ShootingEnemy::commonDestroy() {
    cancelShot();
    BasicNinjaEnemy::commonDestroy();
}

void ShootingEnemy::destroy() {
    commonDestroy();
    BasicNinjaEnemy::destroy();
}

}  // namespace varnholt
