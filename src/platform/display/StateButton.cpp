/*
 * Keeps one of the button's looks in place as its sole child and tests the pointer against a
 * separate zone. Every setter that can change the look, and the pointer callback, first stores its
 * value and then runs show(), which works out the state afresh from the stored flags.
 */
#include "platform/display/StateButton.h"

namespace vh {

StateButton::StateButton(Ref<DisplayObject> up, Ref<DisplayObject> over, Ref<DisplayObject> down,
                           Ref<DisplayObject> hit)
    : up_(std::move(up)), over_(std::move(over)), down_(std::move(down)), hit_(std::move(hit)) {
    setPointerChildren(false);
    show();
}

void StateButton::setUpState(Ref<DisplayObject> s) {
    up_ = std::move(s);
    show();
}

void StateButton::setOverState(Ref<DisplayObject> s) {
    over_ = std::move(s);
    show();
}

void StateButton::setDownState(Ref<DisplayObject> s) {
    down_ = std::move(s);
    show();
}

void StateButton::setHitTestState(Ref<DisplayObject> s) { hit_ = std::move(s); }

void StateButton::setEnabled(bool v) {
    enabled_ = v;
    show();
}

DisplayObject* StateButton::currentState() const { return numChildren() ? children()[0].get() : nullptr; }

void StateButton::pointerStateChanged(bool over, bool down) {
    hovered_ = over;
    pressed_ = down;
    show();
}

void StateButton::show() {
    // A press dragged off the button goes back to up, and to down again on return, because both
    // flags are needed.
    state_ = !enabled_ ? State::up : pressed_ && hovered_ ? State::down : hovered_ ? State::over : State::up;
    const Ref<DisplayObject>* want = &up_;
    if (state_ == State::over && over_) want = &over_;
    if (state_ == State::down && down_) want = &down_;
    if (state_ == State::down && !down_ && over_) want = &over_;
    DisplayObject* shown = currentState();
    // One object may serve several states; it then stays in place as the state changes.
    if (shown == want->get()) return;
    if (shown) removeChildAt(0);
    if (*want) addChildAt(*want, 0);
}

bool StateButton::hitsPointerRegion(const Point& global) const {
    const DisplayObject* zone = hit_ ? hit_.get() : currentState();
    if (!zone) return false;
    // The zone is placed in the button's coordinates, wherever its own tree (if any) holds it.
    Point inButton = stageToLocal(global);
    // Undoing the zone's own placement gives a point in its local coordinates; the next line
    // carries that into the zone's own tree, where hitsPoint tests it.
    Point inZone = zone->contentMatrix().inverted().transformPoint(inButton);
    Point inZoneTree = zone->concatenatedMatrix().transformPoint(inZone);
    return zone->hitsPoint(inZoneTree.x, inZoneTree.y, true);
}

}  // namespace vh
