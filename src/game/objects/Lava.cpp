/*
 * Moves the lava and decides what its touch does to the knight. One frame task drives it and holds
 * one of two steps: ffUpdate() follows the shared speed, ffSink() takes the lava down and out. The
 * static calls act on the lava registered in current_ and do nothing without one. The begin event
 * switches the task on; stopMe() only swaps the step, while resumeMe() swaps it and switches the
 * task on as well.
 */
#include "game/objects/Lava.h"

#include "game/BusEvents.h"
#include "game/EvntMed.h"
#include "game/Global.h"
#include "game/SoundManager.h"
#include "game/SwcDefine.h"
#include "game/collisionEngine/colClips/CollisionClip.h"
#include "game/gameplay/controllable/RunKnight.h"
#include "game/management/GameplayMain.h"
#include "game/management/RunServices.h"
#include "game/visual/FireAnimation.h"
#include "platform/display/DisplayObject.h"

namespace varnholt {

namespace {

const char* STOP_LEVEL = "stopLevel";
const char* WEAK = "weak";
const char* ART = "objects.lavaClip";
const char* BOUNCE_SOUND = "lava_01";
const char* FIRST_LAVA_PROMPT = "亲，小火焰要烧PP了！被它烫到，小PP受不了，也会Over的！小心小心！亲加油！";

struct FlamePlace {
    double scaleX, scaleY;
    int frames;
    double x, y, rotation;
};
// Positions are relative to the lava, since the flames are its children. The constructor reads one
// row for each element of flames_, so the two lengths must stay equal.
constexpr FlamePlace FLAMES[6] = {
    {3, 3, 6, -100, -230, 0},   {2.5, 2.5, 3, 100, -150, 0}, {3.5, 2, 3, 150, -150, 0},
    {2, 2.5, 4, 350, -150, -10}, {2.5, 3, 5, 500, -150, 0},   {2.7, 3.8, 7, 550, -150, 0},
};

}  // namespace

double Lava::addedDisplaySpeed = 0;
Lava* Lava::current_ = nullptr;

Lava::Lava() {
    if (auto art = SwcDefine::create(ART)) addChild(art);
    addCollisionListener(WEAK, &Lava::onWeakTouched);
    EvntMed::inst().addEventListener(BusEvents::BEGIN_MAIN_GAMEPLAY, this, &Lava::onBeginMainGameplay);
    EvntMed::inst().addEventListener(STOP_LEVEL, this, &Lava::onStopLevel);
    // The speed is static and would otherwise carry over from an earlier lava.
    addedDisplaySpeed = 0;
    current_ = this;
    for (std::size_t i = 0; i < flames_.size(); ++i) {
        const FlamePlace& p = FLAMES[i];
        flames_[i] = vh::make<FireAnimation>(p.scaleX, p.scaleY, p.frames);
        flames_[i]->setX(p.x);
        flames_[i]->setY(p.y);
        flames_[i]->setRotation(p.rotation);
        addChild(flames_[i]);
    }
}

Lava::~Lava() {
    EvntMed::inst().removeEventListener(BusEvents::BEGIN_MAIN_GAMEPLAY, this, &Lava::onBeginMainGameplay);
    EvntMed::inst().removeEventListener(STOP_LEVEL, this, &Lava::onStopLevel);
    // A newer lava may have taken over current_ and must then stay registered.
    if (current_ == this) current_ = nullptr;
}

void Lava::init() {
    DisplayedBeign::init();
    // The drawn body's zone reports its contacts on the lava itself, which listens for them,
    // not on the drawing that holds it.
    if (numChildren() > 0)
        if (auto* art = dynamic_cast<vh::DisplayObjectContainer*>(getChildAt(0).get()))
            if (auto zone = art->getChild<CollisionClip>("hitZone")) zone->setMediator(self());
    if (ftUpdate) ftUpdate->setEnabled(false);
}

void Lava::destroy() {
    DisplayedBeign::destroy();
    EvntMed::inst().removeEventListener(BusEvents::BEGIN_MAIN_GAMEPLAY, this, &Lava::onBeginMainGameplay);
    EvntMed::inst().removeEventListener(STOP_LEVEL, this, &Lava::onStopLevel);
    if (current_ == this) current_ = nullptr;
}

bool Lava::running() const { return ftUpdate && ftUpdate->enabled(); }

void Lava::onBeginMainGameplay(vh::Event&) {
    if (ftUpdate) ftUpdate->setEnabled(true);
    // The start happens once; a repeated event must not switch a halted lava back on.
    EvntMed::inst().removeEventListener(BusEvents::BEGIN_MAIN_GAMEPLAY, this, &Lava::onBeginMainGameplay);
}

void Lava::onStopLevel(vh::Event&) { stopMe(); }

void Lava::ffUpdate() {
    if (y() < FLAMES_Y)
        for (auto& flame : flames_) flame->update();
    // The bound is tested before the step, so the lava can pass it by one step: at y 798 with
    // speed 5 it goes to 803, then stands there until the speed turns negative.
    if (y() > LOWEST_Y && addedDisplaySpeed > 0) return;
    if (y() < HIGHEST_Y && addedDisplaySpeed < 0) return;
    setY(y() + addedDisplaySpeed);
    GameStats* record = Global::gameStats.get();
    // The flag is kept in the player's record, so the warning comes once per record, not once per
    // run.
    if (y() < DANGER_Y && record && !record->firstShowLava) {
        GameplayMain::services().showPromptPanel(FIRST_LAVA_PROMPT);
        record->firstShowLava = true;
    }
}

void Lava::ffSink() {
    EvntMed::inst().removeEventListener(STOP_LEVEL, this, &Lava::onStopLevel);
    setY(y() + SINK_SPEED);
    // From y 800 this takes 81 steps: the 80th lands on exactly 1600, which is not yet past the
    // limit.
    if (y() > SUNK_Y && ftUpdate) ftUpdate->setEnabled(false);
}

void Lava::stopMe(vh::Event*) {
    Lava* lava = current_;
    if (!lava || !lava->ftUpdate) return;
    lava->sinking_ = true;
    lava->ftUpdate->setTask([lava] { lava->ffSink(); });
}

void Lava::resumeMe(vh::Event*) {
    Lava* lava = current_;
    if (!lava || !lava->ftUpdate) return;
    lava->sinking_ = false;
    lava->ftUpdate->setTask([lava] { lava->ffUpdate(); });
    lava->ftUpdate->setEnabled(true);
}

void Lava::stopMeOnDie() {
    if (current_ && current_->ftUpdate) current_->ftUpdate->setEnabled(false);
}

void Lava::onWeakTouched(TouchEvent& e) {
    RunKnight* knight = RunKnight::current;
    if (!knight || !e.touchClip || y() >= DANGER_Y) return;
    // Other clips that touch the zone are ignored; only a contact reported for the knight's own
    // display counts.
    if (e.touchClip->mediator().get() != &knight->knightDisplay()) return;
    if (!knight->knightIsInvincible()) {
        knight->knightDieLava();
    } else if (!knight->knightInJumpTween() && !knight->knightReliving()) {
        knight->knightBounce();
        SoundManager::addSound(BOUNCE_SOUND);
    }
}

}  // namespace varnholt
