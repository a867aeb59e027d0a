/*
 * Turns presses on one container into eased moves of its x or y. A press records where it began
 * and, when the content fills its window, arms the hold timer; once that fires, a frame listener
 * aims a fresh short tween at the pointer. Release or leaving ends the press through endPress and,
 * in portrait, starts the closing glide from the same target calculation. addScroll has to attach
 * a content first, since the handlers work on scrollTarget.
 */
#include "game/interfaceUtils/ScrollManager.h"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayEvents.h"
#include "platform/display/Stage.h"
#include "platform/tween/Easing.h"

namespace varnholt {

ScrollManager::ScrollManager() : touchTimer(HOLD_MS, 1), shape(vh::make<vh::Shape>()) {
    touchTimer.addEventListener(vh::Timer::TIMER, this, &ScrollManager::onHold);
}

ScrollManager::~ScrollManager() {
    if (!scrollTarget) return;
    dispose();
    scrollTarget->removeListenersOf(this);
}

void ScrollManager::addScroll(vh::Ref<vh::DisplayObjectContainer> _scrollTarget, const vh::Rectangle& _viewPort,
                              int _scrollDirType, int) {
    if (!_scrollTarget) return;
    if (_scrollTarget == scrollTarget && _viewPort == viewPort) return;
    if (_scrollTarget != scrollTarget) {
        if (scrollTarget) {
            // These calls act on scrollTarget, so they must come before the new content replaces
            // it.
            endPress();
            stopListening(*scrollTarget);
            scrollTarget->removeListenersOf(this);
        }
        scrollTarget = std::move(_scrollTarget);
        vh::Graphics& g = shape->graphics();
        g.clear();
        g.beginFill(0xFFFFFF, 0.01);
        g.drawRect(0, 0, scrollTarget->width(), scrollTarget->height());
        g.endFill();
        scrollTarget->addChildAt(shape, 0);
    }
    scrollTargetOriginalX = scrollTarget->x();
    scrollTargetOriginalY = scrollTarget->y();
    viewPort = _viewPort;
    scrollDirType = _scrollDirType;
    // Adding the same listener again keeps its first registration, so a content that already
    // listens to presses of its own is still scrolled.
    listenToContent(*scrollTarget);
}

void ScrollManager::listenToContent(vh::DisplayObjectContainer& content) {
    content.addEventListener(vh::PointerEvent::POINTER_DOWN, this, &ScrollManager::onPress);
    content.addEventListener(vh::PointerEvent::POINTER_UP, this, &ScrollManager::onRelease);
}

void ScrollManager::stopListening(vh::DisplayObjectContainer& content) {
    content.removeEventListener(vh::PointerEvent::POINTER_DOWN, this, &ScrollManager::onPress);
    content.removeEventListener(vh::PointerEvent::POINTER_UP, this, &ScrollManager::onRelease);
    content.removeEventListener(vh::PointerEvent::POINTER_LEAVE, this, &ScrollManager::onRelease);
}

void ScrollManager::scrollsByStep(int distance, int) {
    if (scrollTarget) tweenTo("y", scrollTarget->y() + distance, STEP_TWEEN_S, false);
}

void ScrollManager::dispose() {
    if (!scrollTarget) return;
    endPress();
    stopListening(*scrollTarget);
}

bool ScrollManager::tallEnough() const {
    if (scrollDirType == DIRECTION_PORTRAIT) return scrollTarget->height() >= viewPort.height;
    return scrollTarget->width() >= viewPort.width;
}

// The answer is in content coordinates, so a finger held still yields a changing result while the
// content slides beneath it. Off the stage, the position of the last pointer event is used.
vh::Point ScrollManager::pointerInContent() const {
    if (const vh::Stage* stage = scrollTarget->stage())
        return scrollTarget->stageToLocal({stage->pointerX(), stage->pointerY()});
    return scrollTarget->stageToLocal({lastStageX_, lastStageY_});
}

void ScrollManager::onPress(vh::PointerEvent& e) {
    scrollTarget->addEventListener(vh::PointerEvent::POINTER_MOVE, this, &ScrollManager::onMove);
    scrollTarget->addEventListener(vh::PointerEvent::POINTER_LEAVE, this, &ScrollManager::onRelease);
    lastStageX_ = e.stageX;
    lastStageY_ = e.stageY;
    vh::Point local = scrollTarget->stageToLocal({e.stageX, e.stageY});
    startX = local.x;
    startY = local.y;
    startPosX = e.stageX;
    startPosY = e.stageY;
    // A press without travel aims where the content already is, so a tap never moves it.
    scrollPos = scrollDirType == DIRECTION_PORTRAIT ? scrollTarget->y() : scrollTarget->x();
    pressed_ = true;
    if (tallEnough()) {
        touchTimer.reset();
        touchTimer.start();
    }
}

void ScrollManager::onMove(vh::PointerEvent& e) {
    lastStageX_ = e.stageX;
    lastStageY_ = e.stageY;
    // With a press at stage y 300, a move to 304 leaves the items active and one to 306 switches
    // them off; returning to 300 does not restore them, endPress does.
    if (pressed_ && std::fabs(e.stageY - startPosY) > TAP_SLOP) scrollTarget->setPointerChildren(false);
}

void ScrollManager::onHold(vh::Event&) {
    if (!pressed_ || !scrollTarget) return;
    moveWith_mouse = true;
    dragging_ = true;
    scrollTarget->addEventListener(vh::DisplayEvents::FRAME, this, &ScrollManager::onDragFrame);
}

void ScrollManager::onDragFrame(vh::Event&) {
    if (scrollDirType == DIRECTION_PORTRAIT) dragPortrait();
    else dragLandscape();
}

// Adds the pointer's offset from the pressed point to the present y, then applies the limit lying
// in that direction; no offset keeps the last target. With a content 900 tall, a window of 600,
// home y 0 and present y -100, an offset of 50 gives -50, 150 stops at 0 and -250 stops at 600 -
// 900 = -300.
double ScrollManager::portraitTarget() {
    double d = pointerInContent().y - startY;
    double moved = scrollTarget->y() + d;
    if (d > 0) scrollPos = std::min(moved, scrollTargetOriginalY);
    else if (d < 0) scrollPos = std::max(moved, viewPort.height - scrollTarget->height());
    return scrollPos;
}

void ScrollManager::dragPortrait() { tweenTo("y", portraitTarget(), DRAG_TWEEN_S, true); }

// Mirrors the portrait drag: the pressed point comes to rest under the finger, and the
// content's x stays between the window width minus the content width and its home x.
void ScrollManager::dragLandscape() {
    double dx = pointerInContent().x - startX;
    if (dx != 0) {
        // std::clamp needs a lower bound that does not exceed the upper one. For a window of 400,
        // a content of 1000 and a home x of -650, the plain difference -600 would lie above home,
        // so the bound becomes -650.
        double lowest = std::min(viewPort.width - scrollTarget->width(), scrollTargetOriginalX);
        scrollPos = std::clamp(scrollTarget->x() + dx, lowest, scrollTargetOriginalX);
    }
    tweenTo("x", scrollPos, LANDSCAPE_TWEEN_S, false);
}

void ScrollManager::tweenTo(const char* property, double to, double seconds, bool resetStartOnComplete) {
    vh::TimeTweenOptions options;
    options.ease(vh::Easing::quadOut);
    if (resetStartOnComplete) {
        // The tween can complete after this object is gone, so the callback checks the lifeline
        // before touching a member. On completion the point then under the pointer becomes the
        // reference for later offsets.
        std::weak_ptr<const void> life = lifeline();
        options.onComplete([this, life] {
            if (!life.expired() && scrollTarget) startY = pointerInContent().y;
        });
    }
    vh::TimeTweens::to(scrollTarget, seconds, {vh::TweenProperty(property, to)}, std::move(options));
}

void ScrollManager::onRelease(vh::PointerEvent& e) {
    // Up and leave both arrive here; whichever comes second finds the press already ended.
    if (!pressed_) return;
    lastStageX_ = e.stageX;
    lastStageY_ = e.stageY;
    endPress();
    // A swipe released before the hold still moves the list by the finger's travel.
    if (scrollDirType == DIRECTION_PORTRAIT && tallEnough()) tweenTo("y", portraitTarget(), GLIDE_S, true);
}

// Undoes what onPress, onMove and onHold set up, and also runs when no press is under way. The
// frame listener exists just while dragging_ is set, so the flag is tested before it is cleared.
void ScrollManager::endPress() {
    touchTimer.reset();
    if (dragging_) scrollTarget->removeEventListener(vh::DisplayEvents::FRAME, this, &ScrollManager::onDragFrame);
    dragging_ = false;
    pressed_ = false;
    scrollTarget->removeEventListener(vh::PointerEvent::POINTER_MOVE, this, &ScrollManager::onMove);
    scrollTarget->removeEventListener(vh::PointerEvent::POINTER_LEAVE, this, &ScrollManager::onRelease);
    scrollTarget->setPointerChildren(true);
}

}  // namespace varnholt
