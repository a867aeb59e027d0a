#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Timer.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Shape.h"
#include "platform/geom/Rectangle.h"
#include "platform/tween/TimeTweens.h"

namespace varnholt {

// Lets the player drag a list (a container taller than its window) with a finger while taps
// on its items still work. One instance serves one content.
//
// A press on the content starts a 200 ms hold; once it has passed, the content follows the
// finger every display frame with a short time tween. A release (or the finger leaving the
// content) ends the drag with one 0.3 s glide by the finger's travel, so a quick swipe moves
// the list too. A finger that has travelled more than 5 units vertically takes pointer input
// away from the items until the release, so the item under it does not take the tap.
// In portrait the content's y stays between the window height minus the content height and
// its home y (its y when attached); content smaller than its window never moves.
//
// Game thread only. A drag frame costs one time tween; nothing is done while idle.
class ScrollManager : public vh::Object {
public:
    static constexpr int DIRECTION_LANDSCAPE = 0;
    static constexpr int DIRECTION_PORTRAIT = 1;
    static constexpr int SCROLL_TYPE_PIXEL = 0;
    static constexpr int SCROLL_TYPE_STEP = 1;
    static constexpr int UP = 0;
    static constexpr int DOWN = 1;
    static constexpr int LEFT = 2;
    static constexpr int RIGHT = 3;

    static constexpr double HOLD_MS = 200;
    // Vertical travel, in stage units, up to which a press still counts as a tap.
    static constexpr double TAP_SLOP = 5;
    static constexpr double DRAG_TWEEN_S = 0.15;
    static constexpr double GLIDE_S = 0.3;
    static constexpr double LANDSCAPE_TWEEN_S = 0.01;
    static constexpr double STEP_TWEEN_S = 0.15;

    ScrollManager();
    ~ScrollManager() override;
    ScrollManager(const ScrollManager&) = delete;
    ScrollManager& operator=(const ScrollManager&) = delete;

    // Attaches to a content and its window (only the window's width and height count). A new
    // content gets the hit rectangle at its present size as its bottom-most child, so a press
    // between items lands on it, and leaves the previous content alone. The content's present
    // position becomes its home. Nothing happens without a content, or when neither the
    // content nor the window changes. scrollType is always pixel scrolling and is not kept.
    void addScroll(vh::Ref<vh::DisplayObjectContainer> _scrollTarget, const vh::Rectangle& _viewPort,
                   int _scrollDirType, int _scrollType = SCROLL_TYPE_PIXEL);
    // Moves the content's y by `distance` in a 0.15 s ease-out; the direction is not used.
    void scrollsByStep(int distance, int direction = DOWN);
    // Stepped scrolling is not offered; does nothing.
    void scrollByStep() {}
    // Stops listening to the content and ends a press or drag under way; the hit rectangle
    // stays in the content. Call when the content's screen is disposed.
    void dispose();

    vh::Ref<vh::DisplayObjectContainer> scrollTarget;
    vh::Rectangle viewPort;
    int scrollDirType = DIRECTION_PORTRAIT;
    int scrollType = SCROLL_TYPE_PIXEL;
    double scrollTargetOriginalX = 0;
    double scrollTargetOriginalY = 0;
    // The pointer at the press: in the content's own coordinates, and on the stage.
    double startX = 0;
    double startY = 0;
    double startPosX = 0;
    double startPosY = 0;
    // The last target position computed.
    double scrollPos = 0;
    bool moveWith_mouse = false;
    vh::Timer touchTimer;
    vh::Ref<vh::Shape> shape;

private:
    void onPress(vh::PointerEvent& e);
    void onMove(vh::PointerEvent& e);
    void onRelease(vh::PointerEvent& e);
    void onHold(vh::Event& e);
    void onDragFrame(vh::Event& e);

    bool tallEnough() const;
    vh::Point pointerInContent() const;
    // Drag steps 1 and 2 in portrait: the y the content goes to for the pointer's present place.
    double portraitTarget();
    void dragPortrait();
    void dragLandscape();
    void tweenTo(const char* property, double to, double seconds, bool resetStartOnComplete);
    void endPress();
    void listenToContent(vh::DisplayObjectContainer& content);
    void stopListening(vh::DisplayObjectContainer& content);

    bool pressed_ = false;
    bool dragging_ = false;
    double lastStageX_ = 0;
    double lastStageY_ = 0;
};

}  // namespace varnholt
