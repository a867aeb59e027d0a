/*
 * Drives the caster round a loop of delayed calls: appear, beginBeginShooting, the base's
 * beginShooting, shoot, disappear and appear again. dtWizardMove carries the loop, while
 * dtWizardDanger is a side branch that sets flagDangerSpike. Between beginShooting and shoot the
 * loop rests on the ball clip's throw event, handled in the base. One round takes 15 + 30 + 20 + 5
 * + 20 = 90 frames plus the wait for that event.
 */
#include "game/gameplay/enemies/real/Wizard.h"

#include "game/SoundManager.h"
#include "game/display/framer/DelayedTask.h"
#include "game/display/framer/FrameTask.h"
#include "game/gameplay/enemies/projectiles/WizardProjectiles.h"
#include "platform/core/Rng.h"

namespace varnholt {

void Wizard::init() {
    addEventListener(DISAPPEARED, this, &Wizard::onDisappeared);
    ZeldaSkullEnemy::init();
    hitBookkeepingOnly();
}

void Wizard::similiInit() {
    ZeldaSkullEnemy::similiInit();
    hitBookkeepingOnly();
}

void Wizard::hitBookkeepingOnly() {
    // Applied after the base's init and similiInit, so it replaces whatever frame step they left
    // in place.
    if (ftUpdate) ftUpdate->ts = [this] { checkTouched(); };
}

void Wizard::commonInit() {
    ZeldaSkullEnemy::commonInit();
    vX = 0;
    vY = 0;
    if (myForce) myForce->y = 0;
    appear();
}

void Wizard::appear() {
    const double atX = APPEAR_X + vh::Rng::next() * APPEAR_WIDTH;
    const double atY = APPEAR_Y + vh::Rng::next() * APPEAR_HEIGHT;
    setX(atX);
    setY(atY);
    // The ball clip is a sibling in the container, not a child, so every move of the wizard has to
    // carry it along.
    placeBallClip();
    if (frameOfLabel(APPEAR) > 0) playFrom(APPEAR);
    cancel(dtWizardMove);
    dtWizardMove = makeDelay([this] { beginBeginShooting(); }, BALLS_DELAY);
    flagDangerSpike = false;
    setVisible(true);
    SoundManager::addSound("wizard_appears");
}

void Wizard::beginBeginShooting() {
    cancel(dtWizardDanger);
    dtWizardDanger = makeDelay([this] { makeMeDangerous(); }, DANGER_DELAY);
    if (myProjClip) myProjClip->playFrom(WizardProjectiles::MAKE_BALLS_APPEAR);
    dtWizardMove = makeDelay([this] { beginShooting(); }, LISTEN_DELAY);
}

void Wizard::makeMeDangerous() {
    dtWizardDanger.reset();
    SoundManager::addSound("magic_balls_appears");
    flagDangerSpike = true;
}

void Wizard::shoot() {
    if (isDead) return;
    ZeldaSkullEnemy::shoot();
    SoundManager::addSound("magic_balls");
    cancel(dtWizardMove);
    dtWizardMove = makeDelay([this] { disappear(); }, VANISH_DELAY);
}

void Wizard::disappear() {
    flagDangerSpike = false;
    dtWizardMove = makeDelay([this] { appear(); }, REAPPEAR_DELAY);
    if (frameOfLabel(DISAPPEAR) > 0) playFrom(DISAPPEAR);
    SoundManager::addSound("wizard_disappears");
}

void Wizard::onDisappeared(vh::Event&) {
    // Only the place and visibility change here; the pending dtWizardMove still runs, and appear
    // undoes both.
    setX(OFF_SCREEN);
    setY(OFF_SCREEN);
    placeBallClip();
    setVisible(false);
}

void Wizard::ffRetreat() {
    placeBallClip();
    ZeldaSkullEnemy::ffRetreat();
}

void Wizard::cancel(vh::Ref<DelayedTask>& task) {
    if (task) task->setEnabled(false);
    task.reset();
}

void Wizard::commonDestroy() {
    // The delayed steps capture a bare this, so none may stay pending once the wizard leaves play.
    cancel(dtWizardMove);
    cancel(dtWizardDanger);
    ZeldaSkullEnemy::commonDestroy();
}

}  // namespace varnholt
