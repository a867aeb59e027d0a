/*
 * Times a volley by an animated ball clip. init chooses and builds the clip, beginShooting listens
 * for one of its throw events, onThrow freezes it and schedules shoot, and shoot turns the
 * markers' places into starting points and directions. awaitedThrow_ names the event being
 * listened for, and dtReleaseSustain holds the pending shot. The clip sits beside the monster in
 * the same container, so placement, reuse and teardown are passed on to it by hand.
 */
#include "game/gameplay/enemies/real/ZeldaSkullEnemy.h"

#include <cmath>
#include <iostream>
#include <set>

#include "game/SwcDefine.h"
#include "game/collisionEngine/colClips/CollisionClip.h"
#include "game/collisionEngine/events/TouchEvent.h"
#include "game/display/framer/DelayedTask.h"
#include "game/gameplay/controllable/MainChar.h"
#include "game/gameplay/enemies/projectiles/WizardProjectiles.h"
#include "game/management/StatsTable.h"
#include "platform/core/Rng.h"

namespace varnholt {

namespace {

// The set lives as long as the program, and insert reports false for a text it already holds. A
// missing marker is therefore named once, not at every shot of every monster of that kind.
void reportOnce(const std::string& what) {
    static std::set<std::string> said;
    if (said.insert(what).second) std::cerr << "skull shooter: " << what << "\n";
}

}  // namespace

bool ZeldaSkullEnemy::setStat(std::string_view key, double value) {
    if (key == "numProjectiles") {
        // Truncates towards zero, so 5.9 gives 5. A count set after init changes how many markers
        // shoot reads, but not which clip was built.
        numProjectiles = static_cast<int>(std::trunc(value));
        return true;
    }
    return ShootingEnemy::setStat(key, value);
}

void ZeldaSkullEnemy::init() {
    // The record is looked up by tag, so an untagged monster first takes the kind name of its
    // asset class.
    if (tag.empty() && !assetClassName.empty()) tag = std::string(StatsTable::kindName(assetClassName));
    // The ball count picks the clip, so it is read before the record is copied.
    if (const StatRecord* record = StatsTable::record(tag))
        if (auto balls = record->number("numProjectiles")) numProjectiles = static_cast<int>(std::trunc(*balls));
    // Built before the base's init, so that anything started from there finds the clip in place.
    makeBallClip();
    ShootingEnemy::init();
}

void ZeldaSkullEnemy::makeBallClip() {
    // Only a count of exactly 5 takes the five-ball clip. The default of 4 takes the six-ball clip
    // too, and shoot then reads its markers 4 down to 1.
    const std::string name = numProjectiles == FIVE_BALLS ? FIVE_BALL_CLIP : SIX_BALL_CLIP;
    myProjClip = std::dynamic_pointer_cast<WizardProjectiles>(SwcDefine::create(name));
    if (!myProjClip) {
        reportOnce("\"" + tag + "\" has no ball clip \"" + name + "\"; it never throws");
        return;
    }
    placeBallClip();
    if (vh::DisplayObjectContainer* container = parent()) container->addChild(myProjClip);
    myProjClip->init();
}

void ZeldaSkullEnemy::placeBallClip() {
    if (!myProjClip) return;
    myProjClip->setX(x());
    myProjClip->setY(y());
}

void ZeldaSkullEnemy::commonInit() {
    ShootingEnemy::commonInit();
    if (myProjClip) myProjClip->playFrom(WizardProjectiles::ATTACK);
    flagDangerSpike = false;
}

void ZeldaSkullEnemy::beginShooting() {
    if (!myProjClip) return;
    // Drops an earlier wait first; otherwise overwriting awaitedThrow_ would lose the name needed
    // to remove that listener.
    stopListeningForThrow();
    awaitedThrow_ = vh::Rng::next() < 0.5 ? WizardProjectiles::THROW1 : WizardProjectiles::THROW2;
    myProjClip->addEventListener(awaitedThrow_, this, &ZeldaSkullEnemy::onThrow);
}

void ZeldaSkullEnemy::stopListeningForThrow() {
    if (awaitedThrow_.empty()) return;
    if (myProjClip) myProjClip->removeEventListener(awaitedThrow_, this, &ZeldaSkullEnemy::onThrow);
    awaitedThrow_.clear();
}

void ZeldaSkullEnemy::onThrow(vh::Event&) {
    // Kept where the base's clean-up and the fall-away cancel a pending step.
    if (dtReleaseSustain) dtReleaseSustain->setEnabled(false);
    dtReleaseSustain = makeDelay([this] { shoot(); }, THROW_DELAY);
    // Holds the clip on the throw frame, so the markers are still there when shoot reads them
    // THROW_DELAY frames later.
    if (myProjClip) myProjClip->stop();
    stopListeningForThrow();
}

void ZeldaSkullEnemy::shoot() {
    dtReleaseSustain.reset();
    if (isDead || !myProjClip) return;
    vh::DisplayObjectContainer* container = parent();
    // Markers are numbered from 1. A missing one costs its own ball and the rest still fly.
    for (int i = numProjectiles; i >= 1; --i) {
        vh::Ref<vh::DisplayObject> ball = myProjClip->marker(i);
        if (!ball) {
            reportOnce("ball clip of \"" + tag + "\" has no marker \"" + WizardProjectiles::markerName(i) +
                       "\"; that ball is not thrown");
            continue;
        }
        const vh::Point at(ball->x(), ball->y());
        // Marker coordinates are measured from the clip's own origin, so their angle points
        // outward. At a speed of 10, a marker at (30, 0) gives the velocity (10, 0), and one at
        // (0, -40) gives (0, -10), straight up.
        const vh::Point v = aimTarget(std::atan2(at.y, at.x));
        // The ball starts in the container's space, so the marker goes from clip to stage and from
        // stage to container. Without a container the raw marker position is used.
        const vh::Point start = container ? container->stageToLocal(myProjClip->localToStage(at)) : at;
        shootProjectile(v.x, v.y, start);
    }
    flagDangerSpike = false;
    if (myProjClip->frameOfLabel(WizardProjectiles::HAS_SHOT) > 0)
        myProjClip->stopAt(WizardProjectiles::HAS_SHOT);
    else
        myProjClip->stop();
}

vh::Point ZeldaSkullEnemy::aimTarget(double angle) {
    return {std::cos(angle) * projectileSpeed, std::sin(angle) * projectileSpeed};
}

void ZeldaSkullEnemy::onWeakTouched(TouchEvent& event) {
    if (event.touchClip && flagDangerSpike) {
        auto* knight = dynamic_cast<MainChar*>(event.touchClip->mediator().get());
        if (knight && knight->vY > 0) knight->getHurt(0);
    }
    ShootingEnemy::onWeakTouched(event);
}

void ZeldaSkullEnemy::commonDestroy() {
    // The listener comes off before the clip is touched, so no event from it can schedule a shot
    // for a monster that is leaving.
    stopListeningForThrow();
    if (myProjClip) {
        myProjClip->setVisible(false);
        myProjClip->stopAt(1);
    }
    ShootingEnemy::commonDestroy();
}

void ZeldaSkullEnemy::similiDestroy() {
    if (myProjClip) myProjClip->similiDestroy();
    ShootingEnemy::similiDestroy();
}

void ZeldaSkullEnemy::similiInit() {
    if (myProjClip) {
        if (vh::DisplayObjectContainer* container = parent()) container->addChild(myProjClip);
        placeBallClip();
        myProjClip->similiInit();
    }
    ShootingEnemy::similiInit();
}

void ZeldaSkullEnemy::destroy() {
    // The clip is let go last, so clean-up reached through the base's destroy can still remove the
    // listener and hide it.
    ShootingEnemy::destroy();
    // Parked monsters are never revived, so the clip ends with its owner rather than waiting,
    // hidden, for the run's end.
    if (myProjClip && !myProjClip->ended()) myProjClip->destroy();
    myProjClip.reset();
}

}  // namespace varnholt
