/*
 * Runs the stage: it steps display frames, finds what lies under the pointer, and turns pointer
 * and key input into events. Pointer input goes through pick() and updateHover(), and the target
 * is then read back from hover_, because listeners run in between and may destroy or change it.
 * Objects remembered between calls are held as Watched, which does not keep them alive. Text input
 * goes to the focused field, whose caret blinks by the frame count.
 */
#include "platform/display/Stage.h"

#include <algorithm>
#include <cmath>

#include "platform/display/FrameListenerRegistry.h"
#include "platform/display/Keyboard.h"
#include "platform/display/KeyEvent.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/TextField.h"

namespace vh {

namespace {

struct Hit {
    bool hit = false;
    DisplayObject* target = nullptr;
};

// Whether the object's clipping (clipRect, mask) lets the pointer at g through.
bool clipAllows(const DisplayObject& o, const Matrix& toGlobal, const Point& g) {
    // clipRect is tested in the object's own coordinates, the mask in global ones, so only the
    // first needs the inverse transform.
    if (o.clipRect()) {
        auto local = toGlobal.inverseTransformPoint(g);
        if (!local || !o.clipRect()->contains(local->x, local->y)) return false;
    }
    if (o.mask() && !o.mask()->hitsPoint(g.x, g.y, true)) return false;
    return true;
}

bool visibleHit(const DisplayObject& o, const Matrix& parentToGlobal, const Point& g);

// Whether g is in o's own content or in a visible descendant; m maps o's content to global
// coordinates and o's clipping has let g through already.
bool contentHit(const DisplayObject& o, const Matrix& m, const Point& g) {
    // A degenerate transform (a scale of 0) leaves o and its descendants no area to hit.
    auto local = m.inverseTransformPoint(g);
    if (!local) return false;
    // Pointer flags are not consulted here: the answer is only whether something visible is there.
    // Child order does not matter for that.
    if (o.hitTestContent(local->x, local->y)) return true;
    if (const auto* kids = o.childList())
        for (const auto& c : *kids)
            if (visibleHit(*c, m, g)) return true;
    return false;
}

bool visibleHit(const DisplayObject& o, const Matrix& parentToGlobal, const Point& g) {
    if (!o.visible() || o.isMask()) return false;
    Matrix m = Matrix::multiply(o.contentMatrix(), parentToGlobal);
    return clipAllows(o, m, g) && contentHit(o, m, g);
}

}  // namespace

// The weak lifeline lets get() return null once the object is gone, while the raw pointer remains
// usable for identity comparison.
void Stage::Watched::set(DisplayObject* p) {
    ptr = p;
    life = p ? p->lifeline() : std::weak_ptr<const void>();
}

DisplayObject* Stage::Watched::get() const { return ptr && !life.expired() ? ptr : nullptr; }

Stage::Stage() { stage_ = this; }

Stage::~Stage() = default;

void Stage::setScreenSize(int w, int h) {
    screenWidth_ = std::max(1, w);
    screenHeight_ = std::max(1, h);
}

void Stage::setFrameRate(double fps) {
    // NaN has to be stopped here, since it compares false with both limits and would pass through
    // clamp. A rate of 0 becomes 0.01.
    if (std::isnan(fps)) return;
    frameRate_ = std::clamp(fps, 0.01, 1000.0);
}

// --- one display frame -----------------------------------------------------------------

void Stage::advanceFrame() {
    // A listener or frame script that calls advanceFrame() again gets no nested frame. The counter
    // goes up first, so updateCaret() at the end measures with this frame's number.
    if (inFrame_) return;
    inFrame_ = true;
    ++frameCount_;
    advanceTimelines();
    broadcastFrame();
    runFrameScripts();
    updateCaret();
    inFrame_ = false;
}

void Stage::broadcastFrame() {
    // Built once and reused, so no event object is made per frame.
    static Event frameEvent(DisplayEvents::FRAME);
    FrameListenerRegistry::broadcast(frameEvent);
}

// --- pointer ---------------------------------------------------------------------------

Hit pickIn(DisplayObject& o, const Matrix& parentToGlobal, const Point& g);

DisplayObject* Stage::pick(double x, double y) {
    Point g{x, y};
    Matrix m = concatenatedMatrix();
    const auto& kids = children();
    // Later children are drawn on top, so the search runs backwards. Where nothing takes the
    // pointer the stage itself does, so the result is never null.
    for (std::size_t i = kids.size(); i-- > 0;) {
        Hit h = pickIn(*kids[i], m, g);
        if (h.hit) return h.target ? h.target : this;
    }
    return this;
}

// The topmost object at g that takes the pointer. hit without a target: something was hit
// that takes no pointer itself (a shape), so the nearest container that does takes it.
Hit pickIn(DisplayObject& o, const Matrix& parentToGlobal, const Point& g) {
    if (!o.visible() || o.isMask()) return {};
    Matrix m = Matrix::multiply(o.contentMatrix(), parentToGlobal);
    // A degenerate transform (a scale of 0) leaves o and its descendants no area to hit.
    auto local = m.inverseTransformPoint(g);
    if (!local || !clipAllows(o, m, g)) return {};
    // The region replaces the object's content and children: a miss ends the search in this
    // subtree, and objects behind it are tried next.
    if (o.hasPointerRegion()) {
        if (o.pointerEnabled() && o.hitsPointerRegion(g)) return {true, &o};
        return {};
    }
    if (const auto* kids = o.childList()) {
        auto& c = static_cast<DisplayObjectContainer&>(o);
        // The subtree acts as one area with o as its target, so contentHit() is enough and no
        // child is picked.
        if (!c.pointerChildren()) {
            if (o.pointerEnabled() && contentHit(o, m, g)) return {true, &o};
            return {};
        }
        for (std::size_t i = kids->size(); i-- > 0;) {
            Hit h = pickIn(*(*kids)[i], m, g);
            if (!h.hit) continue;
            if (h.target) return h;
            // A shape inside a sprite reports a hit without a target, and the sprite becomes the
            // target. If o is disabled too, the hit passes up to its parent; siblings below the
            // shape stay covered either way.
            return {true, o.pointerEnabled() ? &o : nullptr};
        }
    }
    // Tested after the children because an object's own drawing lies beneath them.
    if (!o.hitTestContent(local->x, local->y)) return {};
    if (!o.isInteractive()) return {true, nullptr};
    if (o.pointerEnabled()) return {true, &o};
    // A disabled object that is hit on its own content reports no hit at all, so whatever lies
    // behind it can take the pointer.
    return {};
}

DisplayObject* Stage::objectUnderPoint(double x, double y) { return pick(x, y); }

DisplayObject* Stage::hoverTarget() const { return hover_.get(); }

bool Stage::wantsHandCursorNow() const {
    // One ancestor that wants the hand is enough, so the cursor also shows over a button's
    // children.
    for (DisplayObject* o = hover_.get(); o; o = o->parent())
        if (o->wantsHandCursor()) return true;
    return false;
}

void Stage::dispatchMouse(DisplayObject* target, const std::string& type, double x, double y,
                          DisplayObject* related) {
    if (!target) return;
    // Keeps the target alive while its listeners run, even if one of them removes it from its
    // parent.
    Ref<DisplayObject> keep = target->self();
    Point local = target->stageToLocal({x, y});
    bool bubbles = type != PointerEvent::POINTER_ENTER && type != PointerEvent::POINTER_LEAVE;
    // buttonDown follows pressed_, so callers set or clear pressed_ before dispatching: it is true
    // in pointerDown and false in pointerUp.
    PointerEvent e(type, bubbles, local.x, local.y, x, y, pressed_.get() != nullptr);
    e.relatedObject = related;
    target->dispatchEvent(e);
}

void Stage::updateHover(DisplayObject* target, double x, double y) {
    DisplayObject* old = hover_.get();
    // While the target stays the same nothing is sent and hoverChain_ is not rebuilt.
    if (old == target) return;
    // Set before any dispatch, so listeners that ask for the hover target see the new one.
    hover_.set(target);
    chainScratch_.clear();
    // The chain runs from the target outwards and stops before the stage, which therefore gets no
    // enter or leave.
    for (DisplayObject* o = target; o && o != this; o = o->parent()) {
        chainScratch_.emplace_back();
        chainScratch_.back().set(o);
    }
    auto inChain = [](const std::vector<Watched>& chain, DisplayObject* o) {
        return std::any_of(chain.begin(), chain.end(), [&](const Watched& w) { return w.ptr == o; });
    };
    if (old) {
        dispatchMouse(old, PointerEvent::POINTER_OUT, x, y, target);
        old->pointerStateChanged(false, false);
    }
    // Objects in both chains get neither event. Moving from A to B inside P changes the chain from
    // A, P to B, P: A gets a leave, B an enter, P nothing. Leaves go from the inside out, enters
    // from the outside in.
    for (const Watched& w : hoverChain_)
        if (DisplayObject* o = w.get(); o && !inChain(chainScratch_, o))
            dispatchMouse(o, PointerEvent::POINTER_LEAVE, x, y, target);
    // Checked again because a listener above may have destroyed the target or moved the hover
    // elsewhere.
    if (target && hover_.get() == target) {
        target->pointerStateChanged(true, pressed_.get() == target);
        dispatchMouse(target, PointerEvent::POINTER_OVER, x, y, old);
        for (std::size_t i = chainScratch_.size(); i-- > 0;)
            if (DisplayObject* o = chainScratch_[i].get(); o && !inChain(hoverChain_, o))
                dispatchMouse(o, PointerEvent::POINTER_ENTER, x, y, old);
    }
    // Swapped rather than assigned, so both vectors keep their memory for the next move.
    hoverChain_.swap(chainScratch_);
}

void Stage::pointerDown(double x, double y) {
    ++pointerDowns_;
    pointerX_ = x;
    pointerY_ = y;
    DisplayObject* target = pick(x, y);
    updateHover(target, x, y);
    target = hover_.get();
    if (!target) return;
    pressed_.set(target);
    target->pointerStateChanged(true, true);
    auto* field = dynamic_cast<TextField*>(target);
    // A press on anything but an input field takes the focus away. This happens before the event,
    // so a listener can still set another focus.
    setFocus(field && field->type() == TextFieldType::input ? field : nullptr);
    dispatchMouse(target, PointerEvent::POINTER_DOWN, x, y);
}

void Stage::pointerUp(double x, double y) {
    ++pointerUps_;
    release(x, y, true);
}

void Stage::pointerCancel() {
    // With nothing alive under the press only the stale entry is cleared and no event is sent.
    // Otherwise the press ends at the last known position, with a pointerUp but no click.
    if (!pressed_.get()) {
        pressed_.set(nullptr);
        return;
    }
    release(pointerX_, pointerY_, false);
}

void Stage::release(double x, double y, bool allowClick) {
    pointerX_ = x;
    pointerY_ = y;
    DisplayObject* target = pick(x, y);
    updateHover(target, x, y);
    target = hover_.get();
    DisplayObject* pressed = pressed_.get();
    // The pressed object is held to the end, so the comparison with target below cannot meet a new
    // object at the same address.
    Ref<DisplayObject> keepPressed = pressed ? pressed->self() : nullptr;
    pressed_.set(nullptr);
    if (pressed) pressed->pointerStateChanged(pressed == target, false);
    if (!target) return;
    Ref<DisplayObject> keep = target->self();
    dispatchMouse(target, PointerEvent::POINTER_UP, x, y);
    // A click needs press and release on the same object, which must still be hovered after the
    // pointerUp listeners have run.
    if (allowClick && pressed == target && hover_.get() == target) dispatchMouse(target, PointerEvent::CLICK, x, y);
}

void Stage::pointerMove(double x, double y) {
    pointerX_ = x;
    pointerY_ = y;
    DisplayObject* target = pick(x, y);
    updateHover(target, x, y);
    dispatchMouse(hover_.get(), PointerEvent::POINTER_MOVE, x, y);
}

void Stage::cancelAll() {
    pointerCancel();
    std::vector<unsigned> held;
    // The list is emptied before any listener runs, so keys pressed by a listener do not disturb
    // the loop. The codes were mapped when stored and are sent as they are.
    held.swap(keysDown_);
    for (unsigned k : held) {
        KeyEvent e(KeyEvent::KEY_UP, k);
        dispatchEvent(e);
    }
}

// --- keys and text ---------------------------------------------------------------------

unsigned Stage::mapKey(unsigned keyCode) const { return keyCode == Keyboard::ESCAPE ? Keyboard::BACK : keyCode; }

bool Stage::keyDown(unsigned keyCode) {
    unsigned k = mapKey(keyCode);
    // A repeated press sends the event again but is listed once, so cancelAll() sends a single
    // keyUp for it.
    if (std::find(keysDown_.begin(), keysDown_.end(), k) == keysDown_.end()) keysDown_.push_back(k);
    KeyEvent e(KeyEvent::KEY_DOWN, k);
    return !dispatchEvent(e);
}

bool Stage::keyUp(unsigned keyCode) {
    unsigned k = mapKey(keyCode);
    keysDown_.erase(std::remove(keysDown_.begin(), keysDown_.end(), k), keysDown_.end());
    KeyEvent e(KeyEvent::KEY_UP, k);
    return !dispatchEvent(e);
}

TextField* Stage::focus() const {
    DisplayObject* f = focus_.get();
    // The cast relies on setFocus(), which stores only TextField pointers in focus_.
    return f ? static_cast<TextField*>(f) : nullptr;
}

void Stage::setFocus(TextField* field) {
    // A field that is not an input field on this stage counts as null, so such a call clears the
    // focus.
    if (field && (field->type() != TextFieldType::input || field->stage() != this)) field = nullptr;
    TextField* old = focus();
    focus_.set(field);
    caretSince_ = frameCount_;
    if (old && old != field) old->setCaretShown(false);
    if (field) field->setCaretShown(true);
}

// A focused field may since have left the stage or changed its type; it then gets no text, and
// updateCaret() drops the focus on the next frame.
TextField* Stage::editedField() const {
    TextField* f = focus();
    return f && f->stage() == this && f->type() == TextFieldType::input ? f : nullptr;
}

void Stage::updateCaret() {
    TextField* f = focus();
    if (!f) return;
    if (!editedField()) {
        setFocus(nullptr);
        return;
    }
    // At least one frame, so that a low frame rate cannot cause a division by zero. With blink =
    // 15 the caret shows for frames 0 to 14 after caretSince_, hides for 15 to 29, and shows again
    // from 30.
    const auto blink = static_cast<std::uint64_t>(std::max(1.0, std::round(frameRate_ * CARET_BLINK_SECONDS)));
    f->setCaretShown((frameCount_ - caretSince_) / blink % 2 == 0);
}

void Stage::textInput(const std::string& utf8) {
    TextField* f = editedField();
    if (!f) return;
    f->typeText(utf8);
    // Restarting the blink keeps the caret visible while text is being typed.
    caretSince_ = frameCount_;
    f->setCaretShown(true);
}

void Stage::textBackspace() {
    TextField* f = editedField();
    if (!f) return;
    f->typeBackspace();
    caretSince_ = frameCount_;
    f->setCaretShown(true);
}

void Stage::textEnter() {
    TextField* f = editedField();
    if (!f) return;
    // Enter adds a line break in a multiline field and ends editing in a single-line one.
    if (f->multiline())
        textInput("\n");
    else
        setFocus(nullptr);
}

// Names not matched here go to the container, whose answer is returned.
bool Stage::readProperty(std::string_view name, double& value) const {
    if (name == "stageWidth") value = STAGE_WIDTH;
    else if (name == "stageHeight") value = STAGE_HEIGHT;
    else if (name == "frameRate") value = frameRate_;
    else if (name == "pointerX") value = pointerX_;
    else if (name == "pointerY") value = pointerY_;
    else return DisplayObjectContainer::readProperty(name, value);
    return true;
}

}  // namespace vh
