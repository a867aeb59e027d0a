/*
 * Drives a clickable timeline clip: init turns the labelled sections into frame ranges, pointer
 * events move the button between them, and clicks end in select or unselect, which call the user's
 * callback before playing the look. The shared state is phase, selected and isActive; phase
 * "selected" mutes rollover and rollout, and isActive follows activateBtn and deactBtn. Names in
 * fctS and fctU need setInterfac to be resolved, and the ranges are absent until init has read
 * them. A select or unselect still running when destroy is called stops at destroyed_.
 */
#include "game/interfaceUtils/buttons/BasicButton.h"

#include "game/display/framer/DelayedTask.h"
#include "game/display/framer/FrameMaster.h"
#include "game/interfaceUtils/FrontMethods.h"
#include "game/interfaceUtils/InterfaceMain.h"
#include "platform/display/PointerEvent.h"

namespace varnholt {

namespace {
constexpr const char* ROLLOVER = "rollover";
constexpr const char* ROLLOUT = "rollout";
constexpr const char* SELECT = "select";
constexpr const char* UNSELECT = "unselect";
constexpr const char* DISABLED = "disabled";
constexpr const char* ACTIVATE = "activate";
// Below this alpha a button does not hear the pointer.
constexpr double AUDIBLE_ALPHA = 0.2;
// phaseOf returns a reference, so the absent range needs an object that outlives the call.
const BasicButton::PhaseRange NO_PHASE{};
}  // namespace

BasicButton::BasicButton() = default;

BasicButton::~BasicButton() {
    if (dtSetFtcts_) dtSetFtcts_->setEnabled(false);
}

void BasicButton::setInterfac(InterfaceMain* registry) {
    intrface = registry ? std::static_pointer_cast<InterfaceMain>(registry->self()) : nullptr;
    if (dtSetFtcts_) dtSetFtcts_->setEnabled(false);
    // The task holds the button weakly, so a button released within that frame is neither kept
    // alive nor touched. A second call disables the earlier task, so two calls in one frame
    // resolve the names once.
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    dtSetFtcts_ = DelayedTask::create(
        [weak] {
            if (auto alive = std::static_pointer_cast<BasicButton>(weak.lock())) {
                if (!alive->destroyed_) alive->setFtcts();
            }
        },
        1, FrameMaster::GENERIC);
}

// A name left at NO_GROUP keeps the callback that was set directly; a given name replaces it.
void BasicButton::setFtcts() {
    if (fctS != NO_GROUP) setSelectFunction(FrontMethods::resolve(fctS, "fctS"));
    if (fctU != NO_GROUP) setUnselectFunction(FrontMethods::resolve(fctU, "fctU"));
}

void BasicButton::setSelectFunction(Callback fn) {
    selectFn_ = std::move(fn);
    setHandCursor(selectFn_ != nullptr);
}

void BasicButton::setUnselectFunction(Callback fn) { unselectFn_ = std::move(fn); }

void BasicButton::activateBtn() {
    isActive = true;
    setActsAsButton(true);
    setHandCursor(selectFn_ != nullptr);
    setPointerChildren(false);
    addEventListener(vh::PointerEvent::CLICK, this, &BasicButton::onClickEvent);
    addEventListener(vh::PointerEvent::POINTER_OVER, this, &BasicButton::onOverEvent);
    addEventListener(vh::PointerEvent::POINTER_OUT, this, &BasicButton::onOutEvent);
}

void BasicButton::deactBtn() {
    isActive = false;
    setActsAsButton(false);
    setPointerChildren(false);
    removeEventListener(vh::PointerEvent::CLICK, this, &BasicButton::onClickEvent);
    removeEventListener(vh::PointerEvent::POINTER_OVER, this, &BasicButton::onOverEvent);
    removeEventListener(vh::PointerEvent::POINTER_OUT, this, &BasicButton::onOutEvent);
}

void BasicButton::readPhases() {
    const auto& labels = currentLabels();
    // All labels are scanned for the nearest later one, so their order in the list does not
    // matter. With rollover at 2, rollout at 6 and 10 frames in all, rollover becomes 2 to 5 and
    // rollout 6 to 10. A missing name leaves start at 0, which reads as absent.
    auto rangeOf = [&](std::string_view name) {
        PhaseRange r;
        for (const auto& l : labels) {
            if (l.name != name) continue;
            r.start = l.frame;
            r.end = totalFrames();
            for (const auto& next : labels)
                if (next.frame > l.frame && next.frame - 1 < r.end) r.end = next.frame - 1;
            break;
        }
        return r;
    };
    rollover_ = rangeOf(ROLLOVER);
    rollout_ = rangeOf(ROLLOUT);
    select_ = rangeOf(SELECT);
    unselect_ = rangeOf(UNSELECT);
    disabled_ = rangeOf(DISABLED);
}

// "activate" has no stored range, so it gives the absent phase just as an unknown name does.
const BasicButton::PhaseRange& BasicButton::phaseOf(std::string_view name) const {
    if (name == ROLLOVER) return rollover_;
    if (name == ROLLOUT) return rollout_;
    if (name == SELECT) return select_;
    if (name == UNSELECT) return unselect_;
    if (name == DISABLED) return disabled_;
    return NO_PHASE;
}

void BasicButton::init() {
    InterfaceItem::init();
    activateBtn();
    readPhases();
    if (select_.present() && !unselect_.present() && !trig && group == NO_GROUP) {
        // A push button: its select look plays once and rests, ready for the next press.
        setFrameScript(select_.end, [this] {
            // onRollover and onRollout return early while phase is "selected"; without this reset
            // the button would show no rollover look after its first press.
            phase = "none";
            stop();
        });
    }
    if (trig) {
        // A toggle may carry its two looks in its first child, if that is a clip of more than one
        // frame; otherwise they are sections of the button's own timeline.
        auto first = numChildren() > 0 ? std::dynamic_pointer_cast<vh::TimelineClip>(getChildAt(0)) : nullptr;
        subSelective_ = first && first->totalFrames() > 1;
        if (subSelective_) playLabel(*first, UNSELECT);
        if (rollout_.present()) stopAt(rollout_.end);
    } else if (unselect_.present()) {
        stopAt(unselect_.end);
    }
    activateBtn();
}

vh::TimelineClip& BasicButton::toggleLook() {
    if (subSelective_) {
        if (auto first = std::dynamic_pointer_cast<vh::TimelineClip>(getChildAt(0))) return *first;
    }
    return *this;
}

// A clip without the label stays where it is.
void BasicButton::playLabel(vh::TimelineClip& clip, const char* label) {
    if (clip.frameOfLabel(label) > 0) clip.playFrom(label);
}

// A group list that is gone counts as no group.
bool BasicButton::groupHasSeveral() const {
    auto members = myGroup.lock();
    return members && members->size() > 1;
}

void BasicButton::onClickEvent(vh::Event&) { onClick(); }
void BasicButton::onOverEvent(vh::Event&) { onRollover(); }
void BasicButton::onOutEvent(vh::Event&) { onRollout(); }

void BasicButton::onRollover() {
    if (phase == "selected") return;
    if (rollover_.present()) playFrom(rollover_.start);
    phase = "over";
}

void BasicButton::onRollout() {
    if (phase == "selected") return;
    if (rollout_.present()) playFrom(rollout_.start);
    phase = "out";
}

// A click on a selected button that is no toggle does nothing; such a button needs a call to
// unselect.
void BasicButton::onClick() {
    if (!selected) select();
    else if (trig) unselect();
}

void BasicButton::select(bool silent, bool) {
    // keep holds the button through a callback that drops the last outside reference. fn is a copy
    // because the callback may replace or clear selectFn_, as destroy does. selected is already
    // true while the callback runs.
    auto keep = self();
    selected = true;
    if (!silent) {
        if (auto fn = selectFn_) fn(*this);
        if (destroyed_) return;
    } else if (!trig && group != NO_GROUP) {
        deactBtn();
    }
    if (trig) {
        playLabel(toggleLook(), SELECT);
    } else if (select_.present()) {
        playFrom(SELECT);
        phase = "selected";
    }
    // A push button without a group, or alone in one, falls back to false so that its next click
    // selects again; a member of a group of two, or a toggle without a group, stays true.
    selected = groupHasSeveral() || (group == NO_GROUP && trig);
}

void BasicButton::unselect(bool silent) {
    auto keep = self();
    selected = false;
    if (!silent) {
        if (auto fn = unselectFn_) fn(*this);
        if (destroyed_) return;
    }
    if (trig) {
        playLabel(toggleLook(), UNSELECT);
    } else if (unselect_.present()) {
        phase = "unselected";
        playFrom(UNSELECT);
    } else if (rollout_.present()) {
        // Without an unselect section the rollout look stands in for it.
        phase = "unselected";
        playFrom(rollout_.start);
    }
    // Restores the pointer handling that a silent select took from a grouped push button; select
    // leaves a toggle's handling alone.
    if (!trig) activateBtn();
}

void BasicButton::enable() {
    activateBtn();
    if (disabled_.present()) playLabel(*this, ACTIVATE);
    else DisplayObject::setAlpha(1);
}

void BasicButton::disable() {
    // After deactBtn the button no longer hears the pointer leave, so an "over" phase is ended
    // first.
    if (phase == "over") onRollout();
    deactBtn();
    // The fade goes straight to DisplayObject: from 0.1 to 0.5, the button's own setAlpha would
    // cross 0.2 and switch the pointer handling back on.
    if (disabled_.present()) playFrom(disabled_.start);
    else DisplayObject::setAlpha(0.5);
}

void BasicButton::setAlpha(double value) {
    if (phase != "selected") {
        double old = alpha();
        if (old < AUDIBLE_ALPHA && value >= AUDIBLE_ALPHA) activateBtn();
        else if (old >= AUDIBLE_ALPHA && value < AUDIBLE_ALPHA) deactBtn();
    }
    DisplayObject::setAlpha(value);
}

bool BasicButton::writeProperty(std::string_view name, double value) {
    if (name == "alpha") {
        setAlpha(value);
        return true;
    }
    return InterfaceItem::writeProperty(name, value);
}

void BasicButton::destroy() {
    deactBtn();
    destroyed_ = true;
    if (dtSetFtcts_) dtSetFtcts_->setEnabled(false);
    dtSetFtcts_ = nullptr;
    selectFn_ = nullptr;
    unselectFn_ = nullptr;
    intrface.reset();
    myGroup.reset();
    vars.clear();
    InterfaceItem::destroy();
}

std::optional<ItemField> BasicButton::publicField(std::string_view name) const {
    if (name == "trig") return trig;
    if (name == "selected") return selected;
    if (name == "isActive") return isActive;
    if (name == "phase") return phase;
    if (name == "fctS") return fctS;
    if (name == "fctU") return fctU;
    return InterfaceItem::publicField(name);
}

}  // namespace varnholt
