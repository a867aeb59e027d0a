/*
 * Gives the game one access point to the in-run display, the kill-count pop-up and the hurt
 * transition. The first instance() builds the controller, puts the hidden GameHud on the shell's
 * display and sets the FPI hooks; later calls mostly pass straight on to GameHud. The two clips
 * are made when first needed. release() takes everything down, and a later instance() starts
 * afresh.
 */
#include "game/gameplay/ui/HudController.h"

#include <memory>

#include "game/SwcDefine.h"
#include "game/gameplay/RunLinks.h"
#include "game/gameplay/ui/ComboMCParent.h"
#include "game/gameplay/ui/DistanceBarParent.h"
#include "game/gameplay/ui/GameHud.h"
#include "game/gameplay/ui/HudLvMCParent.h"
#include "platform/symbols/ClassFactory.h"
#include "game/interfaceUtils/multiLang/CustomText.h"
#include "game/management/FPI.h"
#include "platform/display/DisplayObjectContainer.h"

namespace varnholt {

namespace {

constexpr const char* COMBO_FONT = "it_font0";

void addOnTop(const vh::Ref<vh::DisplayObject>& object) {
    vh::DisplayObjectContainer* shell = RunLinks::shellDisplay ? RunLinks::shellDisplay() : nullptr;
    if (shell && object) shell->addChild(object);
}

vh::Ref<vh::TimelineClip> makeClip(const char* name) {
    return std::dynamic_pointer_cast<vh::TimelineClip>(SwcDefine::makeDrawnClass(name));
}

}  // namespace

namespace {
std::unique_ptr<HudController>& controller() {
    static std::unique_ptr<HudController> c;
    return c;
}
}  // namespace

HudController& HudController::instance() {
    if (!controller()) controller().reset(new HudController());
    return *controller();
}

void HudController::release() {
    if (!controller()) return;
    HudController& c = *controller();
    // The clips must leave their parents here, since dropping the controller alone would not take
    // them off the display.
    const vh::DisplayObject* clips[] = {c._hud.get(), c._combo.get(), c._hurtTrans.get()};
    for (const vh::DisplayObject* clip : clips)
        if (clip && clip->parent()) clip->parent()->removeChild(clip);
    controller().reset();
    // The hooks captured the controller just deleted, so none may stay callable.
    FPI::hud = {};
}

void HudController::registerClasses() {
    vh::ClassFactory::registerClass("ComboMCParent", [] { return vh::make<ComboMCParent>(); });
    vh::ClassFactory::registerClass("HudLvMCParent", [] { return vh::make<HudLvMCParent>(); });
    vh::ClassFactory::registerClass("DistanceBarParent", [] { return vh::make<DistanceBarParent>(); });
}

HudController::HudController() : _hud(vh::make<GameHud>()) {
    _hud->setVisible(false);
    addOnTop(_hud);
    FPI::hud.showHud = [this](bool shown) { showHud(shown); };
    FPI::hud.showCombo = [this](bool shown, int count) { showCombo(shown, count); };
    FPI::hud.showMissioinProgress = [this](int slot, const std::string& icon) { showMissioinProgress(slot, icon); };
}

void HudController::showHud(bool shown) {
    // The shell's display may have come after the first use.
    if (!_hud->parent()) addOnTop(_hud);
    _hud->setVisible(shown);
}

void HudController::showGameHud() { showHud(true); }
void HudController::showTimer(bool shown) { _hud->showTimer(shown); }
void HudController::setTimeLeft(const std::string& text) { _hud->timeLeft(text); }
void HudController::update(int lives) { _hud->updateLives(lives); }
// The amount is not used: the loss is a share of the bar set by the armour level.
void HudController::removePoints(double) { _hud->reduceCombo(); }
void HudController::setSpeed(double value) { _hud->setSpeed(value); }
// ffUpdate compares with the new limit at once, but the multiplier itself is bounded again only at
// the next setCurrentMult, as in reset.
void HudController::setMaxMult(double value) { _hud->maxMult = static_cast<int>(value); }
double HudController::currentValue() const { return _hud->currentValue; }
void HudController::setCurrentValue(double value) { _hud->currentValue = value; }
void HudController::reset() { _hud->reset(); }
void HudController::setDistance(double cur, double next) { _hud->setDistance(cur, next); }
void HudController::updateGold() { _hud->updateGold(); }

// A pop-up that has played out is still held but has no parent, so it counts as absent and
// showCombo makes a new one.
vh::TimelineClip* HudController::comboClip() const { return _combo && _combo->parent() ? _combo.get() : nullptr; }

void HudController::showCombo(bool show, int killedNum) {
    if (!show) {
        if (_combo && _combo->parent()) _combo->parent()->removeChild(_combo.get());
        _combo.reset();
        return;
    }
    // A pop-up still on display is kept and only its number changes; it is not restarted.
    if (!comboClip()) {
        _combo = makeClip("combo");
        if (!_combo) return;
        // A bare pointer, because a Ref held by the clip's own script would keep the clip alive.
        vh::TimelineClip* clip = _combo.get();
        // At its last frame the pop-up stops and leaves the display; it then counts as gone.
        _combo->setFrameScript(_combo->totalFrames(), [clip] {
            clip->stop();
            if (clip->parent()) clip->parent()->removeChild(clip);
        });
        addOnTop(_combo);
    }
    // A count of 0 or less leaves the text as it was.
    if (killedNum > 0 && _combo->numChildren() > 0) {
        auto* holder = dynamic_cast<vh::DisplayObjectContainer*>(_combo->getChildAt(0).get());
        if (auto text = holder ? holder->getChild<CustomText>("field") : nullptr) {
            // Only while fontClip is still "none", so a reused pop-up does not change its font
            // with each kill.
            if (text->fontClip == "none") text->changeFont(COMBO_FONT);
            text->setText(std::to_string(killedNum));
        }
    }
}

// Moves the present clip only, so a newly made pop-up must be placed again after showCombo.
void HudController::setComboPos(double x, double y) {
    if (!_combo) return;
    _combo->setX(x);
    _combo->setY(y);
}

// The clip is made once and only hidden at its end, so that it can be replayed; playFrom(1) also
// restarts a transition still running.
void HudController::showHurtTransition() {
    if (!_hurtTrans) {
        _hurtTrans = makeClip("hurtTransition");
        if (!_hurtTrans) return;
        vh::TimelineClip* clip = _hurtTrans.get();
        _hurtTrans->setFrameScript(_hurtTrans->totalFrames(), [clip] {
            clip->stop();
            clip->setVisible(false);
        });
        addOnTop(_hurtTrans);
    }
    _hurtTrans->setVisible(true);
    _hurtTrans->playFrom(1);
}

}  // namespace varnholt
