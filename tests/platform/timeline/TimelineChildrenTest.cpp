/*
 * Checks which children a timeline puts on a clip at each frame, and where it places them. Each
 * test builds a definition with TimelineBuilder, gives it to a TimelineClip and moves the playhead
 * with stopAt or by stepping frames. The timeline makes, moves and removes its children as their
 * ranges are entered and left, but gives up a child once code has moved, removed or reparented it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Shape.h"
#include "platform/timeline/TimelineClip.h"
#include "platform/timeline/TimelineBuilder.h"
#include "platform/timeline/TimelineTestSupport.h"

using namespace vh;
using vh::test::childNames;
using vh::test::stepFrame;
using vh::test::track;

using Names = std::vector<std::string>;

TEST(TimelineChildren, AppearAndVanishByFrameRangeInTrackOrder) {
    TimelineBuilder b(6);
    b.child(track("a", 1, 3)).child(track("b", 2, 5)).child(track("c", 4, 6));
    auto clip = make<TimelineClip>(b.build());
    // Added by code while only "a" exists. Children that the timeline makes later must still go in
    // before it, in track order.
    clip->addChild(make<Shape>())->setName("code");

    struct Case {
        int frame;
        Names names;
    };
    // The frames jump forward and back, so the set of children must follow from the frame reached
    // and not from the path taken to it.
    for (const Case& c : {Case{1, {"a", "code"}}, Case{2, {"a", "b", "code"}}, Case{4, {"b", "c", "code"}},
                          Case{6, {"c", "code"}}, Case{3, {"a", "b", "code"}}, Case{1, {"a", "code"}}}) {
        clip->stopAt(c.frame);
        EXPECT_EQ(childNames(*clip), c.names) << "frame " << c.frame;
    }
}

TEST(TimelineChildren, AChildComingBackIsANewInstanceAndStaysTheSameWithinItsRange) {
    TimelineBuilder b(4);
    b.child(track("blink", 1, 2));
    auto clip = make<TimelineClip>(b.build());
    // A new clip already stands on frame 1 with its children made, before any stopAt.
    Ref<DisplayObject> first = clip->getChildByName("blink");
    ASSERT_NE(first, nullptr);
    clip->stopAt(2);
    EXPECT_EQ(clip->getChildByName("blink"), first);
    clip->stopAt(3);
    EXPECT_EQ(clip->getChildByName("blink"), nullptr);
    EXPECT_EQ(first->parent(), nullptr);
    clip->stopAt(1);
    Ref<DisplayObject> again = clip->getChildByName("blink");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first);
}

TEST(TimelineChildren, WrappingToFrameOneRebuildsChildrenOfFrameOne) {
    TimelineBuilder b(3);
    b.child(track("start", 1, 1));
    auto root = make<Sprite>();
    auto clip = make<TimelineClip>(b.build());
    root->addChild(clip);
    Ref<DisplayObject> first = clip->getChildByName("start");
    for (int i = 0; i < 4; ++i) stepFrame(*root);  // frame 1 (a new clip's first frame), 2, 3, 1
    EXPECT_EQ(clip->currentFrame(), 1);
    ASSERT_NE(clip->getChildByName("start"), nullptr);
    // The child covers frame 1 alone, so it is dropped on frame 2 and made anew when the clip
    // wraps.
    EXPECT_NE(clip->getChildByName("start"), first);
}

TEST(TimelineChildren, PlacementIsInterpolatedBetweenKeysAndHeldAfterTheLast) {
    Placement start{-20, 0, 1, 1, 0, 1};
    // The start placement counts as a key on frame 1. Frame 3 is halfway to the key on 5, so x
    // goes from -20 to -10 and y from 0 to 5. Frame 7 is halfway between 5 and 9 and gives x 20,
    // scaleX 1.5 and rotation 45. Frame 12 keeps the values of frame 9.
    PlacementKeys keys{{5, {0, 10, 1, 1, 0, 1}}, {9, {40, 10, 2, 0.5, 90, 0}}};
    TimelineBuilder b(12);
    b.child(track("body", 1, 12, keys, start));
    auto clip = make<TimelineClip>(b.build());
    auto at = [&](int frame) {
        clip->stopAt(frame);
        DisplayObject& o = *clip->getChildByName("body");
        return Placement{o.x(), o.y(), o.scaleX(), o.scaleY(), o.rotation(), o.alpha()};
    };
    struct Case {
        int frame;
        Placement expected;
    };
    for (const Case& c : {Case{1, {-20, 0, 1, 1, 0, 1}}, Case{3, {-10, 5, 1, 1, 0, 1}}, Case{5, {0, 10, 1, 1, 0, 1}},
                          Case{7, {20, 10, 1.5, 0.75, 45, 0.5}}, Case{9, {40, 10, 2, 0.5, 90, 0}},
                          Case{12, {40, 10, 2, 0.5, 90, 0}}}) {
        Placement p = at(c.frame);
        EXPECT_DOUBLE_EQ(p.x, c.expected.x) << "frame " << c.frame;
        EXPECT_DOUBLE_EQ(p.y, c.expected.y) << "frame " << c.frame;
        EXPECT_DOUBLE_EQ(p.scaleX, c.expected.scaleX) << "frame " << c.frame;
        EXPECT_DOUBLE_EQ(p.scaleY, c.expected.scaleY) << "frame " << c.frame;
        EXPECT_NEAR(p.rotation, c.expected.rotation, 1e-9) << "frame " << c.frame;
        EXPECT_DOUBLE_EQ(p.alpha, c.expected.alpha) << "frame " << c.frame;
    }
}

TEST(TimelineChildren, CodeThatMovesAChildTakesItOverFromTheTimeline) {
    TimelineBuilder b(10);
    b.child(track("bar", 1, 10, {{1, {0, 0, 1, 1, 0, 1}}, {10, {90, 0, 1, 1, 0, 1}}}));
    auto clip = make<TimelineClip>(b.build());
    clip->stopAt(4);
    Ref<DisplayObject> bar = clip->getChildByName("bar");
    // x runs from 0 to 90 over nine steps, 10 per frame, so frame 4 gives 30.
    EXPECT_DOUBLE_EQ(bar->x(), 30);
    // Setting one property takes over the whole placement: at frame 7 x stays 30, where the
    // timeline would have put 60.
    bar->setScaleX(0.25);
    clip->stopAt(7);
    EXPECT_DOUBLE_EQ(bar->scaleX(), 0.25);
    EXPECT_DOUBLE_EQ(bar->x(), 30) << "the timeline no longer moves a child that code has placed";
}

TEST(TimelineChildren, ChildRemovedByCodeIsNotBroughtBackWithinItsRange) {
    TimelineBuilder b(5);
    b.child(track("zone", 1, 3));
    auto clip = make<TimelineClip>(b.build());
    clip->removeChild(clip->getChildByName("zone").get());
    clip->stopAt(2);
    EXPECT_EQ(clip->getChildByName("zone"), nullptr);
    // Frame 5 lies outside the range 1 to 3, so coming back to 1 counts as a new entry and lifts
    // the removal.
    clip->stopAt(5);
    clip->stopAt(1);
    EXPECT_NE(clip->getChildByName("zone"), nullptr) << "re-entering the range from outside makes it anew";
}

TEST(TimelineChildren, ChildMovedElsewhereByCodeStaysWhereCodePutIt) {
    TimelineBuilder b(5);
    b.child(track("piece", 1, 2));
    auto clip = make<TimelineClip>(b.build());
    auto layer = make<Sprite>();
    Ref<DisplayObject> piece = clip->getChildByName("piece");
    layer->addChild(piece);
    // Frame 4 is past the range of "piece", but the child now belongs to another parent and the
    // timeline must not take it away.
    clip->stopAt(4);
    EXPECT_EQ(piece->parent(), layer.get());
}

TEST(TimelineChildren, ChildrenOfADroppedTimelineGoAndTheNewOnesCome) {
    TimelineBuilder one(2);
    one.child(track("old", 1, 2));
    TimelineBuilder two(2);
    two.child(track("new", 1, 2));
    auto clip = make<TimelineClip>(one.build());
    clip->stop();
    // Both tracks cover the same frames, yet "old" must go, since it belongs to the timeline being
    // replaced.
    clip->setTimeline(two.build());
    EXPECT_EQ(childNames(*clip), Names{"new"});
    EXPECT_FALSE(clip->isPlaying()) << "the playing state survives a new timeline";
}

TEST(TimelineChildren, BuilderDropsWhatLiesOutsideTheTimeline) {
    testing::internal::CaptureStderr();
    TimelineBuilder b(5, "test.Broken");
    // With 5 frames, the label on 9 and the script on 6 fall outside. The track "late" ends at 8
    // and is dropped whole, while "keys" stays and loses only its key on 4, which is past its
    // range of 1 to 3.
    b.label("far", 9).script(6, FrameAction::stopAction());
    b.child(track("late", 4, 8)).child(track("keys", 1, 3, {{1, {}}, {4, {}}}));
    Ref<const TimelineDef> def = b.build();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(def->labels().empty());
    EXPECT_TRUE(def->scriptAt(6).empty());
    ASSERT_EQ(def->tracks().size(), 1u);
    EXPECT_EQ(def->tracks()[0].keys.size(), 1u);
    // The name given to the builder has to appear in the warnings, so the faulty timeline can be
    // found.
    EXPECT_NE(err.find("test.Broken"), std::string::npos);
}
