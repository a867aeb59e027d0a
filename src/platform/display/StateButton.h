#pragma once

#include "platform/display/DisplayObjectContainer.h"

namespace vh {

// A button of four state objects. It shows one state at a time as its only child: upLook,
// overLook while the pointer hovers it, downLook while the pointer is pressed on it (and
// still over it); a missing state falls back to upLook. The pointer hits it by the shape of
// hitLook (placed in the button's coordinates, never shown), else of the state shown.
// The button is the pointer target itself (its children take no pointer). Disabled, it shows
// upLook and ignores hovering, but still takes the pointer. Do not add children by hand.
class StateButton : public DisplayObjectContainer {
public:
    StateButton(Ref<DisplayObject> upLook = nullptr, Ref<DisplayObject> overLook = nullptr,
                 Ref<DisplayObject> downLook = nullptr, Ref<DisplayObject> hitLook = nullptr);

    const Ref<DisplayObject>& upLook() const { return up_; }
    const Ref<DisplayObject>& overLook() const { return over_; }
    const Ref<DisplayObject>& downLook() const { return down_; }
    const Ref<DisplayObject>& hitLook() const { return hit_; }
    void setUpState(Ref<DisplayObject> s);
    void setOverState(Ref<DisplayObject> s);
    void setDownState(Ref<DisplayObject> s);
    void setHitTestState(Ref<DisplayObject> s);

    bool enabled() const { return enabled_; }
    void setEnabled(bool v);
    bool handCursor() const { return handCursor_; }
    void setHandCursor(bool v) { handCursor_ = v; }

    enum class State { up, over, down };
    State state() const { return state_; }
    // The state object on show (may be null).
    DisplayObject* currentState() const;

    bool hasPointerRegion() const override { return true; }
    bool hitsPointerRegion(const Point& global) const override;
    void pointerStateChanged(bool over, bool down) override;
    bool wantsHandCursor() const override { return handCursor_ && enabled_; }

private:
    void show();

    Ref<DisplayObject> up_, over_, down_, hit_;
    bool enabled_ = true;
    bool handCursor_ = true;
    bool hovered_ = false, pressed_ = false;
    State state_ = State::up;
};

}  // namespace vh
