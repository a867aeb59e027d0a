/*
 * Runs a pickup from its throw to its removal, on top of the monster base class. init() sets the
 * throw and shows the level through the virtual showLevel(). A strike that kills leads to die(),
 * which gives the effect before the base class ends the pickup. The inherited ways of ending or
 * parking it are overridden to call vanish(), which does its work only once.
 */
#include "game/objects/Powerup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/BusEvents.h"
#include "game/EventCache.h"
#include "game/EvntMed.h"
#include "game/SoundManager.h"
#include "game/display/framer/DelayedTask.h"
#include "game/gameplay/RunLinks.h"
#include "game/gameplay/controllable/MainChar.h"
#include "platform/core/Rng.h"

namespace varnholt {

namespace {
constexpr double SIDE_RIGHT = 520;
constexpr double SIDE_LEFT = 200;
constexpr double SIDE_DAMPING = 0.0003;
}  // namespace

void Powerup::increment(const char* key) { RunLinks::call(RunLinks::incrementMission, std::string(key), 1.0); }

void Powerup::init() {
    BasicNinjaEnemy::init();
    health = maxHealth = 1;
    defense = 1;
    basicDefense = 1;
    cashToGive = 0;
    ptsToGive = 0;
    setDamage(1);
    sustain = 30;
    play();
    int dir;
    // Near either side the pickup is thrown back towards the middle; in between, the direction is
    // random.
    if (x() < 225)
        dir = 1;
    else if (x() > 495)
        dir = -1;
    else
        dir = vh::Rng::next() > 0.5 ? -1 : 1;
    // h is 0 at y 480 and 1 at y 0, so a pickup that starts higher is thrown up less. At y 240,
    // with next() giving 0.5, h is 0.5, vY is -13.5 + 4 = -9.5 and sustainTreshold is 2.
    const double h = (480 - y()) / 480;
    vX = std::trunc((12 + 2 * vh::Rng::next()) * dir);
    vY = -(8 + 11 * vh::Rng::next()) + 8 * h;
    myAirFrictionX = 0.95;
    myAirFrictionY = 0.95;
    sustainTreshold = -2 + 8 * h;
    floating = 1;
    currentFriction = 1;
    // This clamp uses the potion's range; showLevel() then lets a kind narrow it, so a gold bag of
    // level 6 becomes level 5.
    lvl = std::clamp<std::int32_t>(lvl, 1, MAX_LEVEL);
    showFrame(lvl);
    showLevel();
    EvntMed::inst().addEventListener(BusEvents::EXIT_FLOOR_CUTSCENE, this, &Powerup::onExitFloorCutscene);
}

// The inner max keeps the clamp's range valid when the symbol reports no frames.
void Powerup::showFrame(int frame) { stopAt(std::clamp(frame, 1, std::max(1, totalFrames()))); }

void Powerup::showLevel() {}

void Powerup::showLevelFrame(int maxLevel) {
    lvl = std::clamp<std::int32_t>(lvl, 1, maxLevel);
    showFrame(lvl);
}

void Powerup::commonInit() {
    BasicNinjaEnemy::commonInit();
    if (myForce) myForce->y = GRAVITY;
    basicGravity = GRAVITY;
    SoundManager::addSound("bubble_pop", true);
    justSpawned = 4;
}

void Powerup::ffUpdate() {
    // The damping grows with the distance past the limit: at x 620 vX is multiplied by 0.97 in
    // each step.
    if (x() > SIDE_RIGHT)
        vX *= 1 - (x() - SIDE_RIGHT) * SIDE_DAMPING;
    else if (x() < SIDE_LEFT)
        vX *= 1 - (SIDE_LEFT - x()) * SIDE_DAMPING;
    BasicNinjaEnemy::ffUpdate();
}

void Powerup::hurt(double amount, MainChar* attacker, bool force, bool fromBomb) {
    if (fromBomb) return;
    BasicNinjaEnemy::hurt(amount, attacker, force, fromBomb);
}

void Powerup::die(MainChar* attacker, bool fromBomb) {
    // A pickup already on its way out must not give its effect a second time.
    if (isInCache || vanishing_) return;
    if (attacker) givePower(*attacker);
    BasicNinjaEnemy::die(attacker, fromBomb);
}

void Powerup::givePower(MainChar& knight) {
    increment("potions_q1_g1");
    increment("potions_q2_g1");
    increment("items_q1");
    knight.getPower();
    SoundManager::addSound("potion_00");
}

bool Powerup::vanish() {
    if (vanishing_ || ended()) return false;
    vanishing_ = true;
    isDead = true;
    // Out of play at once: hidden, no hits, no frame step; freed after the next frame.
    isInCache = true;
    setVisible(false);
    if (ftUpdate) ftUpdate->setEnabled(false);
    dispatchEvent(EventCache::event("destroyed"));
    commonDestroy();
    // The delay keeps the object alive for calls still running on it, such as a bomb inside its
    // count handler.
    makeDelay([this] { destroy(); }, 0);
    return true;
}

void Powerup::dieFeedback() { vanish(); }
void Powerup::similiDestroy() { vanish(); }
void Powerup::destroyAndPutIntoCache() { vanish(); }

void Powerup::retreatOnFloor(vh::Event&) {
    if (isInCache || ended() || frozen_) return;
    frozen_ = true;
    if (dtReleaseSustain) dtReleaseSustain->setEnabled(false);
    if (ftUpdate) ftUpdate->setEnabled(false);
    if (gtSustain) gtSustain->pause();
    if (gtSustain2) gtSustain2->pause();
}

void Powerup::onExitFloorCutscene(vh::Event&) {
    if (!frozen_) return;
    frozen_ = false;
    if (isInCache || ended()) return;
    if (dtReleaseSustain) dtReleaseSustain->setEnabled(true);
    if (ftUpdate) ftUpdate->setEnabled(true);
    if (gtSustain) gtSustain->play();
    if (gtSustain2) gtSustain2->play();
}

void Powerup::commonDestroy() {
    BasicNinjaEnemy::commonDestroy();
    EvntMed::inst().removeEventListener(BusEvents::EXIT_FLOOR_CUTSCENE, this, &Powerup::onExitFloorCutscene);
}

void Powerup::destroy() {
    EvntMed::inst().removeEventListener(BusEvents::EXIT_FLOOR_CUTSCENE, this, &Powerup::onExitFloorCutscene);
    BasicNinjaEnemy::destroy();
}

}  // namespace varnholt
