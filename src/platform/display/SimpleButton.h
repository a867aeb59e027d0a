#pragma once

#include "platform/display/DisplayObjectContainer.h"

namespace vh {

// A button of four state objects. It shows one state at a time as its only child: upState,
// overState while the pointer hovers it, downState while the pointer is pressed on it (and
// still over it); a missing state falls back to upState. The pointer hits it by the shape of
// hitTestState (placed in the button's coordinates, never shown), else of the state shown.
// The button is the pointer target itself (its children take no pointer). Disabled, it shows
// upState and ignores hovering, but still takes the pointer. Do not add children by hand.
class SimpleButton : public DisplayObjectContainer {
public:
    SimpleButton(Ref<DisplayObject> upState = nullptr, Ref<DisplayObject> overState = nullptr,
                 Ref<DisplayObject> downState = nullptr, Ref<DisplayObject> hitTestState = nullptr);

    const Ref<DisplayObject>& upState() const { return up_; }
    const Ref<DisplayObject>& overState() const { return over_; }
    const Ref<DisplayObject>& downState() const { return down_; }
    const Ref<DisplayObject>& hitTestState() const { return hit_; }
    void setUpState(Ref<DisplayObject> s);
    void setOverState(Ref<DisplayObject> s);
    void setDownState(Ref<DisplayObject> s);
    void setHitTestState(Ref<DisplayObject> s);

    bool enabled() const { return enabled_; }
    void setEnabled(bool v);
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool v) { useHandCursor_ = v; }

    enum class State { up, over, down };
    State state() const { return state_; }
    // The state object on show (may be null).
    DisplayObject* currentState() const;

    bool hasPointerRegion() const override { return true; }
    bool hitTestPointerRegion(const Point& global) const override;
    void pointerStateChanged(bool over, bool down) override;
    bool wantsHandCursor() const override { return useHandCursor_ && enabled_; }

private:
    void show();

    Ref<DisplayObject> up_, over_, down_, hit_;
    bool enabled_ = true;
    bool useHandCursor_ = true;
    bool hovered_ = false, pressed_ = false;
    State state_ = State::up;
};

}  // namespace vh
