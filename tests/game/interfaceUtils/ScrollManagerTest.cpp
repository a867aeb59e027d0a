/*
 * Runs a scroll manager against a real stage with virtual time, and checks how presses, moves and
 * releases turn into content movement or into taps on the items. A press on content larger than
 * its window starts a touch timer; a drag then moves the content within its limits, while a short
 * swipe glides by the finger's travel. Travel beyond a small slop switches off pointer input for
 * the content's children, so that a scroll is not taken for a tap, and the release, dispose() or
 * the manager's end must switch it on again. Content follows through tweens, so the tests run
 * frames before they read a position.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/interfaceUtils/ScrollManager.h"
#include "platform/core/Clock.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/tween/TimeTweens.h"

using namespace varnholt;
using vh::make;
using vh::Ref;

namespace {

// One frame at 45 frames per second, about 22.2 ms.
constexpr double FRAME_MS = 1000.0 / 45;

// A list of `count` items 200 wide and 90 high, one every 100 units from y = 10, so its last
// item ends at 100 * count and there are gaps between the items. Taps on items are counted.
struct ScrollFixture : ::testing::Test {
    Ref<vh::Stage> stage = make<vh::Stage>();
    Ref<vh::Sprite> content = make<vh::Sprite>();
    std::vector<Ref<vh::Sprite>> items;
    std::vector<int> taps;
    // Declared last and so destroyed first, while the stage and the content it works on still
    // exist.
    ScrollManager scroll;

    void SetUp() override {
        // Time moves only when frames() advances it, which makes the hold times exact.
        vh::Clock::shared().useVirtualTime(0);
        vh::TimeTweens::clear();
    }
    void TearDown() override { vh::TimeTweens::clear(); }

    // The window is 330 long in the scroll direction, so three items (300) fit and eight (800) do
    // not.
    void build(int count, double homeY = 0, double w = 200, int direction = ScrollManager::DIRECTION_PORTRAIT) {
        for (int i = 0; i < count; ++i) {
            auto item = make<vh::Sprite>();
            bool portrait = direction == ScrollManager::DIRECTION_PORTRAIT;
            item->graphics().beginFill(0x8899aa);
            item->graphics().drawRect(0, 0, portrait ? w : 90, portrait ? 90 : 200);
            if (portrait) item->setY(10 + 100.0 * i);
            else item->setX(10 + 100.0 * i);
            item->addEventListener(vh::PointerEvent::CLICK, [this, i](vh::Event&) { taps.push_back(i); });
            content->addChild(item);
            items.push_back(item);
        }
        content->setX(100);
        content->setY(homeY);
        stage->addChild(content);
        vh::Rectangle window = direction == ScrollManager::DIRECTION_PORTRAIT ? vh::Rectangle(0, 0, w, 330)
                                                                              : vh::Rectangle(0, 0, 330, 200);
        scroll.addScroll(content, window, direction);
    }

    // Each frame moves the clock, fires the timers now due, runs the stage's frame and then
    // advances the tweens by the same time.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            vh::Clock::shared().advance(FRAME_MS);
            vh::Clock::shared().deliverTimers();
            stage->advanceFrame();
            vh::TimeTweens::advance(FRAME_MS);
        }
    }

    // Moves the pointer from (x, y0) to (x, y1) in 10-unit steps, one frame each.
    void slide(double x, double y0, double y1) {
        double step = y1 > y0 ? 10 : -10;
        // Stops short of the end point, which the last move after the loop hits exactly even when
        // the distance is no multiple of 10.
        for (double y = y0; (step > 0 ? y < y1 : y > y1); y += step) {
            stage->pointerMove(x, y);
            frames(1);
        }
        stage->pointerMove(x, y1);
    }

    // One full stroke: press, hold past 200 ms, slide, let the content catch up, release.
    void stroke(double x, double y0, double y1) {
        stage->pointerDown(x, y0);
        // 12 frames are about 267 ms, enough to pass the 200 ms hold.
        frames(12);
        slide(x, y0, y1);
        frames(20);
        stage->pointerUp(x, y1);
        frames(20);
    }
};

TEST_F(ScrollFixture, contentSmallerThanItsWindowNeverMoves) {
    build(3);
    stage->pointerDown(150, 250);
    EXPECT_FALSE(scroll.touchTimer.running());
    frames(12);
    slide(150, 250, 100);
    frames(10);
    stage->pointerUp(150, 100);
    frames(20);
    EXPECT_DOUBLE_EQ(content->y(), 0);
    EXPECT_FALSE(scroll.moveWith_mouse);
}

// The point (150, 5) lies above the first item, which starts at y 10, so only the hit rectangle
// can take the press there. It must sit at the bottom, or it would cover the items, and must not
// stretch the content beyond its 800.
TEST_F(ScrollFixture, theHitRectangleIsBottomMostAndTakesPressesInGaps) {
    build(8);
    EXPECT_EQ(content->getChildAt(0), scroll.shape);
    EXPECT_DOUBLE_EQ(content->height(), 800);
    stage->pointerDown(150, 5);
    EXPECT_EQ(stage->hoverTarget(), content.get());
    EXPECT_TRUE(scroll.touchTimer.running());
}

// Each stroke travels 300. The first leads to -300; the second would reach -600 but stops at 330 -
// 800 = -470. On the way back -170 comes first, and then 0 instead of 130.
TEST_F(ScrollFixture, draggingStopsAtBothLimits) {
    build(8);
    stroke(150, 320, 20);
    EXPECT_NEAR(content->y(), -300, 0.5);
    stroke(150, 320, 20);
    EXPECT_DOUBLE_EQ(content->y(), 330 - 800);
    stroke(150, 20, 320);
    stroke(150, 20, 320);
    EXPECT_DOUBLE_EQ(content->y(), 0);
}

// The press at (150, 150) falls on item 1, which covers y 110 to 200. Travel of 5 either way still
// taps and 6 does not. Sideways travel does not count: the content covers x 100 to 300, so even
// 140 to the right, at x 290, stays on the item.
TEST_F(ScrollFixture, theFingerTakesTapsFromTheItemsOnlyPastFiveUnitsOfVerticalTravel) {
    build(8);
    struct Case {
        double dx, dy;
        bool tapped;
    } cases[] = {
        {0, 0, true}, {0, 5, true}, {0, -5, true}, {0, 6, false}, {0, -6, false},
        {40, 0, true}, {-45, 0, true}, {140, 4, true},
    };
    for (const Case& c : cases) {
        taps.clear();
        stage->pointerDown(150, 150);
        stage->pointerMove(150 + c.dx, 150 + c.dy);
        stage->pointerUp(150 + c.dx, 150 + c.dy);
        frames(20);
        // A case with vertical travel may have moved the list; putting it back makes the next
        // press fall on item 1 again.
        content->setY(0);
        EXPECT_EQ(taps, c.tapped ? std::vector<int>{1} : std::vector<int>{}) << c.dx << "," << c.dy;
    }
}

// The finger goes 7 units down and returns to its start, so the release alone looks like a tap.
// The block must last through that release and be gone for the next press.
TEST_F(ScrollFixture, travelPastTheSlopBlocksTheTapUntilTheReleaseEvenWhenTheFingerComesBack) {
    build(8);
    stage->pointerDown(150, 150);
    stage->pointerMove(150, 157);
    stage->pointerMove(150, 150);
    stage->pointerUp(150, 150);
    EXPECT_TRUE(taps.empty());
    EXPECT_TRUE(content->pointerChildren());
    stage->pointerDown(150, 150);
    stage->pointerUp(150, 150);
    EXPECT_EQ(taps, std::vector<int>{1});
}

// Four frames are about 89 ms, so the release comes before the 200 ms hold and stops the timer.
// The travel of -40 is then played as a glide: partly done after one frame, complete after 16.
TEST_F(ScrollFixture, aQuickSwipeGlidesByTheFingersTravel) {
    build(8);
    stage->pointerDown(150, 300);
    frames(4);
    stage->pointerMove(150, 260);
    stage->pointerUp(150, 260);
    EXPECT_FALSE(scroll.touchTimer.running());
    frames(1);
    EXPECT_LT(content->y(), 0);
    EXPECT_GT(content->y(), -40);
    frames(15);
    EXPECT_DOUBLE_EQ(content->y(), -40);
}

TEST_F(ScrollFixture, leavingTheContentActsAsARelease) {
    build(8);
    stage->pointerDown(150, 300);
    frames(12);
    slide(150, 300, 250);
    frames(10);
    // The content ends at x 300, so this move leaves it without a pointer release.
    stage->pointerMove(600, 250);
    EXPECT_FALSE(scroll.touchTimer.running());
    EXPECT_TRUE(content->pointerChildren());
    frames(20);
    double y = content->y();
    EXPECT_NEAR(y, -50, 0.5);
    // The button is still down, but the drag is over, so this move must not pull the list along.
    stage->pointerMove(600, 100);
    frames(20);
    EXPECT_DOUBLE_EQ(content->y(), y);
}

// A press that never travels leaves the list where it is, also when its home is not y 0.
TEST_F(ScrollFixture, aHoldWithoutTravelDoesNotMoveTheContent) {
    // A home other than 0 shows that the press does not pull the content to an absolute position.
    build(8, -120);
    stage->pointerDown(150, 100);
    frames(20);
    stage->pointerUp(150, 100);
    frames(20);
    EXPECT_DOUBLE_EQ(content->y(), -120);
}

TEST_F(ScrollFixture, aReleaseOverTheContentAfterAPressElsewhereDoesNotMoveIt) {
    build(8);
    stage->pointerDown(150, 300);
    stage->pointerUp(150, 300);
    frames(20);
    // x 600 is off the content. The pointer then enters it pressed and travels 200, but no drag
    // began there.
    stage->pointerDown(600, 300);
    stage->pointerMove(150, 300);
    stage->pointerMove(150, 100);
    stage->pointerUp(150, 100);
    frames(20);
    EXPECT_DOUBLE_EQ(content->y(), 0);
}

TEST_F(ScrollFixture, disposeEndsADragUnderWayAndStopsListening) {
    build(8);
    stage->pointerDown(150, 300);
    frames(12);
    stage->pointerMove(150, 290);
    scroll.dispose();
    EXPECT_TRUE(content->pointerChildren());
    frames(20);
    // Taken after 20 frames, so a movement already begun has time to settle; from here on the
    // position must not change.
    double y = content->y();
    slide(150, 290, 100);
    stage->pointerUp(150, 100);
    frames(20);
    EXPECT_DOUBLE_EQ(content->y(), y);
    stage->pointerDown(150, 300);
    EXPECT_FALSE(scroll.touchTimer.running());
}

// The second addScroll takes the manager, hit rectangle included, over to the new content. Strokes
// at x 150 hit the old list and must leave it still; strokes at x 500 hit the new one, which
// covers x 400 to 600.
TEST_F(ScrollFixture, aNewContentLeavesTheOldOneAloneAndOwnPressListenersDoNotStopScrolling) {
    build(8);
    auto other = make<vh::Sprite>();
    other->graphics().beginFill(0x445566);
    other->graphics().drawRect(0, 0, 200, 900);
    int ownPresses = 0;
    other->addEventListener(vh::PointerEvent::POINTER_DOWN, [&](vh::Event&) { ++ownPresses; });
    other->setX(400);
    stage->addChild(other);
    scroll.addScroll(other, vh::Rectangle(0, 0, 200, 330), ScrollManager::DIRECTION_PORTRAIT);
    EXPECT_EQ(other->getChildAt(0), scroll.shape);

    stroke(150, 300, 100);
    EXPECT_DOUBLE_EQ(content->y(), 0);
    stroke(500, 300, 100);
    EXPECT_EQ(ownPresses, 1);
    // 200 units of travel stay well inside the limit of 330 - 900 = -570.
    EXPECT_NEAR(other->y(), -200, 0.5);
}

TEST_F(ScrollFixture, landscapeStaysBetweenItsLimits) {
    build(8, 0, 200, ScrollManager::DIRECTION_LANDSCAPE);
    // build() leaves the content at x 100, so it is moved to 0 and registered again with a window
    // 331 wide. The limits are then 0 and 331 - 800 = -469.
    content->setX(0);
    scroll.addScroll(content, vh::Rectangle(0, 0, 331, 200), ScrollManager::DIRECTION_LANDSCAPE);
    auto sideways = [&](double x0, double x1) {
        stage->pointerDown(x0, 100);
        frames(12);
        double step = x1 > x0 ? 10 : -10;
        for (double x = x0; (step > 0 ? x < x1 : x > x1); x += step) {
            stage->pointerMove(x, 100);
            frames(1);
        }
        stage->pointerMove(x1, 100);
        frames(5);
        stage->pointerUp(x1, 100);
        frames(5);
    };
    // A drag to the right from home has nowhere to go. The two drags to the left ask for -250
    // each, and the second is cut off at -469.
    sideways(100, 400);
    EXPECT_DOUBLE_EQ(content->x(), 0);
    sideways(300, 50);
    EXPECT_NEAR(content->x(), -250, 0.5);
    sideways(300, 50);
    EXPECT_DOUBLE_EQ(content->x(), 331 - 800);
}

// The step is played as a tween: still short of -100 after one frame, exactly there after 11
// frames, about 244 ms.
TEST_F(ScrollFixture, scrollsByStepTweensTheY) {
    build(8);
    scroll.scrollsByStep(-100);
    frames(1);
    EXPECT_GT(content->y(), -100);
    frames(10);
    EXPECT_DOUBLE_EQ(content->y(), -100);
}

}  // namespace

namespace {

// Uses no fixture, because the manager has to be destroyed in the middle of a drag while the stage
// and content live on.
TEST(ScrollManagerLifetime, endingDuringADragGivesTheItemsTheirInputBack) {
    vh::Clock::shared().useVirtualTime(0);
    auto stage = make<vh::Stage>();
    auto content = make<vh::Sprite>();
    content->graphics().beginFill(0x112233);
    content->graphics().drawRect(0, 0, 200, 800);
    stage->addChild(content);
    {
        ScrollManager scroll;
        scroll.addScroll(content, vh::Rectangle(0, 0, 200, 330), ScrollManager::DIRECTION_PORTRAIT);
        stage->pointerDown(100, 300);
        stage->pointerMove(100, 280);
        // 20 units of travel are past the slop, so the children's input is off when the scope
        // ends.
        EXPECT_FALSE(content->pointerChildren());
    }
    EXPECT_TRUE(content->pointerChildren());
    stage->pointerMove(100, 200);
    stage->pointerUp(100, 200);
    stage->advanceFrame();
    // A full second would finish a tween left behind by the manager, so a y of 0 shows that none
    // is moving the content.
    vh::TimeTweens::advance(1000);
    EXPECT_DOUBLE_EQ(content->y(), 0);
    vh::TimeTweens::clear();
}

}  // namespace
