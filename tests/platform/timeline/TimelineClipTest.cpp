/*
 * Drives a clip one display frame at a time and checks where its playhead lands, which scripts run
 * and in what order. The fixture keeps a root sprite with one named clip under it, and a test that
 * needs another timeline swaps the clip through the fixture. A step first advances the tree and
 * then runs the scripts of newly entered frames, so a test can look between the two halves by
 * calling them itself. Gotos made from code skip that wait and run the new frame's scripts inside
 * the call. The last test goes through a real stage to place the per-frame event between the two
 * halves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Stage.h"
#include "platform/timeline/TimelineClip.h"
#include "platform/timeline/TimelineBuilder.h"
#include "platform/timeline/TimelineTestSupport.h"

using namespace vh;
using vh::test::stepFrame;

namespace {

// The labels are added out of frame order, and two share frame 20, so the tests can tell sorting
// by frame from the order of adding.
Ref<const TimelineDef> labelled() {
    return TimelineBuilder(30, "test.Labelled")
        .label("killed", 20)
        .label("attack", 10)
        .label("idle", 1)
        .label("alias", 20)
        .build();
}

struct Clip : ::testing::Test {
    Ref<Sprite> root = make<Sprite>();
    Ref<TimelineClip> clip;
    std::vector<std::string> log;

    void SetUp() override { use(labelled()); }
    void use(Ref<const TimelineDef> def) {
        // SetUp has already installed a clip when a test calls this again. Without the removal the
        // root would own and step both clips. On the first call the pointer is still null.
        if (clip) root->removeChild(clip.get());
        clip = make<TimelineClip>();
        clip->setName("hero");
        clip->setTimeline(std::move(def));
        root->addChild(clip);
        stepFrame(*root);  // frame 1's scripts; the clip starts moving from the next frame
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) stepFrame(*root);
    }
};

}  // namespace

TEST_F(Clip, LabelsInTimelineOrderAndTheLabelOfEachFrame) {
    // Sorted by frame, with ties kept in the order they were added: "killed" comes before "alias"
    // on frame 20.
    std::vector<FrameLabel> expected{{"idle", 1}, {"attack", 10}, {"killed", 20}, {"alias", 20}};
    EXPECT_EQ(clip->currentLabels(), expected);
    struct Case {
        int frame;
        std::string current;
        std::string onFrame;
    };
    // The current label is the last one at or before the frame, so frame 19 still gives "attack"
    // and frame 20 gives the later of its two labels, "alias". The frame label needs an exact
    // match and takes the first one there, "killed"; it is empty on frames 9, 19 and 30.
    for (const Case& c : {Case{1, "idle", "idle"}, Case{9, "idle", ""}, Case{10, "attack", "attack"},
                          Case{19, "attack", ""}, Case{20, "alias", "killed"}, Case{30, "alias", ""}}) {
        clip->stopAt(c.frame);
        EXPECT_EQ(clip->currentLabel(), c.current) << "frame " << c.frame;
        EXPECT_EQ(clip->currentFrameLabel(), c.onFrame) << "frame " << c.frame;
    }
    EXPECT_EQ(clip->frameOfLabel("killed"), 20);
    // Frames count from 1, so 0 can stand for a label that was not found.
    EXPECT_EQ(clip->frameOfLabel("none"), 0);

    // The clip rests on frame 1, ahead of its first label on frame 5, so there is no label to
    // report yet.
    use(TimelineBuilder(10).label("late", 5).build());
    EXPECT_EQ(clip->currentLabel(), "");
    EXPECT_EQ(clip->currentFrameLabel(), "");
}

TEST_F(Clip, GotoClampsFrameNumbersAndFollowsLabels) {
    struct Case {
        FrameTarget target;
        int frame;
    };
    const std::string killed = "killed";
    // The timeline has 30 frames: 0 and -5 clamp to 1, while 31 and 1000 clamp to 30. Labels are
    // tried both as a literal and as a std::string, since a target can be built from either.
    for (const Case& c : {Case{0, 1}, Case{-5, 1}, Case{31, 30}, Case{1000, 30}, Case{12, 12}, Case{"attack", 10},
                          Case{killed, 20}}) {
        clip->stopAt(c.target);
        EXPECT_EQ(clip->currentFrame(), c.frame);
        EXPECT_FALSE(clip->isPlaying());
        // The clip already stands on the target here, so this call changes nothing but the playing
        // state.
        clip->playFrom(c.target);
        EXPECT_EQ(clip->currentFrame(), c.frame);
        EXPECT_TRUE(clip->isPlaying());
    }
}

TEST_F(Clip, UnknownLabelWritesOneLineAndChangesNothing) {
    // Frame 7 and playing differ from what a goto to frame 1 or a stop would leave behind, so a
    // failed goto that still touched the clip would show.
    clip->playFrom(7);
    testing::internal::CaptureStderr();
    clip->stopAt("attak");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(clip->currentFrame(), 7);
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_NE(err.find("hero"), std::string::npos) << err;
    EXPECT_NE(err.find("test.Labelled"), std::string::npos) << err;
    EXPECT_NE(err.find("\"attak\""), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(Clip, PlayingWrapsToFrameOneUnlessStopped) {
    use(TimelineBuilder(3).build());
    // The clip starts on frame 1 and moves before its frame is noted, so five steps give 2, 3, 1,
    // 2, 3.
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        stepFrame(*root);
        seen.push_back(clip->currentFrame());
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 1, 2, 3}));
    clip->stop();
    frames(3);
    EXPECT_EQ(clip->currentFrame(), 3);
    // Playing resumes from the held last frame, so the next step wraps to 1.
    clip->play();
    frames(1);
    EXPECT_EQ(clip->currentFrame(), 1);
}

TEST_F(Clip, NextAndPrevFrameStepAndStop) {
    use(TimelineBuilder(3).build());
    clip->nextFrame();
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_FALSE(clip->isPlaying());
    // The clip is on 2, so the first of these calls reaches 3 and the second has nowhere to go:
    // stepping holds at the last frame, where playing would wrap. The three steps back go 2, 1, 1
    // in the same way.
    clip->nextFrame();
    clip->nextFrame();
    EXPECT_EQ(clip->currentFrame(), 3);
    clip->prevFrame();
    clip->prevFrame();
    clip->prevFrame();
    EXPECT_EQ(clip->currentFrame(), 1);
}

TEST_F(Clip, AdvanceMovesThePlayheadAndScriptsRunInStepFour) {
    use(TimelineBuilder(5).script(2, FrameAction::eventAction("art")).build());
    clip->addEventListener("art", [&](Event&) { log.push_back("art@" + std::to_string(clip->currentFrame())); });
    clip->setFrameScript(2, [&] { log.push_back("code@" + std::to_string(clip->currentFrame())); });

    // The two halves of a step are called separately here, to show that the playhead moves before
    // any script has run.
    root->advanceTimelines();
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_TRUE(log.empty()) << "scripts wait for step 4";
    root->runFrameScripts();
    // The code script runs ahead of the timeline's own action on the same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"code@2", "art@2"}));
    // The playhead has not moved since the last call, so frame 2 was not entered again and nothing
    // is due.
    root->runFrameScripts();
    EXPECT_EQ(log.size(), 2u) << "a frame's scripts run once per entry";
}

TEST_F(Clip, GotoFromCodeEntersAndRunsItsScriptAtOnce) {
    TimelineBuilder b(10);
    // The child lives on frames 5 and 6 alone, so finding it proves that the goto built the
    // frame's children before running the script.
    b.child(vh::test::track("marker", 5, 6));
    use(b.build());
    int ran = 0;
    clip->setFrameScript(5, [&] {
        ++ran;
        EXPECT_NE(clip->getChildByName("marker"), nullptr) << "the frame's children exist when its script runs";
    });
    clip->stopAt(5);
    EXPECT_EQ(ran, 1);
    EXPECT_NE(clip->getChildByName("marker"), nullptr);
    root->runFrameScripts();
    EXPECT_EQ(ran, 1) << "not run a second time in step 4";
    clip->playFrom(5);
    EXPECT_EQ(ran, 1) << "going to the current frame only changes the playing state";
    EXPECT_TRUE(clip->isPlaying());
}

TEST_F(Clip, ScriptThatStopsOnTheLastFrameHoldsIt) {
    use(TimelineBuilder(4).build());
    clip->setFrameScript(4, [&] { clip->stop(); });
    // Three steps reach frame 4. The other seven would wrap the clip round to frame 1 and on if
    // the script's stop did not hold.
    frames(10);
    EXPECT_EQ(clip->currentFrame(), 4);
    EXPECT_FALSE(clip->isPlaying());
}

TEST_F(Clip, OneFrameClipDoesNotReenterItsFrame) {
    int ran = 0;
    // A clip made without a timeline has a single frame. The script is set before any step, so the
    // first step runs it; the four steps after that stay on the same frame, which does not count
    // as entering it again.
    clip = make<TimelineClip>();
    clip->setFrameScript(1, [&] { ++ran; });
    root->addChild(clip);
    frames(5);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(clip->currentFrame(), 1);
}

TEST_F(Clip, ArtEventIsSentOnTheClipOnItsFrameWithoutBubbling) {
    use(TimelineBuilder(40, "objects.speedAddClip").script(35, FrameAction::eventAction("destroy")).build());
    std::vector<int> at;
    EventDispatcher* target = nullptr;
    clip->addEventListener("destroy", [&](Event& e) {
        at.push_back(clip->currentFrame());
        target = e.target();
        EXPECT_FALSE(e.bubbles());
    });
    int heardByParent = 0;
    root->addEventListener("destroy", [&](Event&) { ++heardByParent; });
    // The clip starts on frame 1, so 33 steps bring it to 34 and one more to 35.
    frames(33);
    EXPECT_TRUE(at.empty());
    frames(1);
    EXPECT_EQ(at, std::vector<int>{35});
    EXPECT_EQ(target, clip.get());
    EXPECT_EQ(heardByParent, 0);
}

TEST_F(Clip, ArtScriptsStopPlayAndGoToLabels) {
    use(TimelineBuilder(20)
            .label("loop", 5)
            .script(3, FrameAction::stopAction())
            .script(10, FrameAction::gotoLabel("loop", true))
            .script(12, FrameAction::gotoFrame(15, false))
            .build());
    // Two steps reach the stop on frame 3, and the other three leave it there.
    frames(5);
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_FALSE(clip->isPlaying());
    clip->play();
    std::vector<int> seen;
    // Six steps give 4 to 9. The seventh enters frame 10, whose action jumps to 5 within the same
    // step, so 10 is never seen; the eighth gives 6.
    for (int i = 0; i < 8; ++i) {
        stepFrame(*root);
        seen.push_back(clip->currentFrame());
    }
    EXPECT_EQ(seen, (std::vector<int>{4, 5, 6, 7, 8, 9, 5, 6})) << "frame 10 goes back to \"loop\" at once";
    clip->playFrom(11);
    // This step enters frame 12, whose action jumps to 15 and stops there.
    frames(1);
    EXPECT_EQ(clip->currentFrame(), 15);
    EXPECT_FALSE(clip->isPlaying());
}

TEST_F(Clip, JumpInsideAScriptDropsTheRestOfTheOldFrame) {
    use(TimelineBuilder(10).script(5, FrameAction::eventAction("late")).build());
    clip->addEventListener("late", [&](Event&) { log.push_back("late"); });
    // This runs before the "late" action of the same frame. Once the playhead has left frame 5
    // that action is dropped, while frame 8's script runs inside the stopAt call.
    clip->setFrameScript(5, [&] { clip->stopAt(8); });
    clip->setFrameScript(8, [&] { log.push_back("eight"); });
    clip->playFrom(4);
    frames(1);
    EXPECT_EQ(clip->currentFrame(), 8);
    EXPECT_EQ(log, std::vector<std::string>{"eight"});
}

TEST_F(Clip, FrameScriptsMayReplaceOrRemoveThemselves) {
    use(TimelineBuilder(3).build());
    int first = 0, second = 0;
    // The function replaces its own slot while it is running. Six steps visit 2, 3, 1, 2, 3, 1, so
    // frame 2 is entered twice: the first visit runs the old function and the second runs its
    // replacement.
    clip->setFrameScript(2, [&] {
        ++first;
        clip->setFrameScript(2, [&] { ++second; });
    });
    // Setting null removes the script, here from within the script itself.
    clip->setFrameScript(3, [&] { clip->setFrameScript(3, nullptr); });
    frames(6);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    testing::internal::CaptureStderr();
    clip->setFrameScript(0, [] {});
    EXPECT_NE(testing::internal::GetCapturedStderr().find("frames count from 1"), std::string::npos);
}

TEST_F(Clip, ScriptsThatJumpBackAndForthAreCut) {
    // Frames 2 and 3 send the clip to each other at once, so without a limit the playFrom below
    // would never return. The cut leaves the clip stopped, on whichever of the two frames it had
    // reached.
    use(TimelineBuilder(4).script(2, FrameAction::gotoFrame(3, true)).script(3, FrameAction::gotoFrame(2, true)).build());
    testing::internal::CaptureStderr();
    clip->playFrom(2);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("keeps jumping"), std::string::npos) << err;
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_TRUE(clip->currentFrame() == 2 || clip->currentFrame() == 3);
}

TEST_F(Clip, ClipRemovedAndReleasedInsideItsOwnScript) {
    // The stop action comes after the event on the same frame, so the clip still has work queued
    // when its last owner lets go. The pass has to survive that.
    use(TimelineBuilder(5)
            .script(3, FrameAction::eventAction("destroy"))
            .script(3, FrameAction::stopAction())
            .build());
    WeakRef<TimelineClip> watch = clip;
    clip->addEventListener("destroy", [this](Event&) {
        root->removeChild(clip.get());
        clip.reset();  // the last owner lets go while the clip's script runs
    });
    frames(3);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(root->numChildren(), 0);
}

TEST_F(Clip, ClipReleasedByACodeScriptDuringAGotoFromCode) {
    use(TimelineBuilder(5).build());
    // After the reset below the root is the sole owner, so the test calls through a raw pointer.
    // The script frees the clip during stopAt, and from then on only the weak reference may be
    // used.
    TimelineClip* raw = clip.get();
    WeakRef<TimelineClip> watch = clip;
    clip->setFrameScript(4, [this] { root->removeChildren(); });
    clip.reset();
    raw->stopAt(4);
    EXPECT_TRUE(watch.expired());
}

TEST_F(Clip, NewClipRunsFrameOneBeforeItMoves) {
    // A clip made during step 4 by another clip's script misses that step 4; it stays on
    // frame 1 until its frame 1 script has run, as a clip made anywhere else does.
    use(TimelineBuilder(3).build());
    Ref<TimelineClip> born;
    int frameOneRan = 0;
    clip->setFrameScript(2, [&] {
        // The stop on frame 1 makes an early move visible: if the new clip advanced before its
        // first scripts ran, it would end up on frame 2 and still be playing.
        born = make<TimelineClip>(TimelineBuilder(3).script(1, FrameAction::stopAction()).build());
        born->setFrameScript(1, [&] { ++frameOneRan; });
        root->addChildAt(born, 0);  // below the clip: step 4 has passed it already
    });
    frames(1);
    ASSERT_NE(born, nullptr);
    EXPECT_EQ(frameOneRan, 0);
    // The new clip is now in the tree when the step begins, but it holds frame 1 through the
    // advance and runs that frame's scripts in the second half.
    frames(1);
    EXPECT_EQ(frameOneRan, 1);
    EXPECT_EQ(born->currentFrame(), 1);
    EXPECT_FALSE(born->isPlaying());
}

TEST(ClipOnStage, OneDisplayFrameAdvancesThenSendsTheFrameEventThenRunsScripts) {
    auto stage = make<Stage>();
    auto clip = make<TimelineClip>(TimelineBuilder(4).build());
    stage->addChild(clip);
    std::vector<std::string> log;
    clip->setFrameScript(3, [&] { log.push_back("script@" + std::to_string(clip->currentFrame())); });
    clip->addEventListener(DisplayEvents::FRAME,
                           [&](Event&) { log.push_back("frame@" + std::to_string(clip->currentFrame())); });
    // The first frame leaves the new clip on frame 1, and the next two move it to 2 and 3. The
    // event on frame 3 already sees the new position and still comes ahead of that frame's script.
    stage->advanceFrame();
    stage->advanceFrame();
    stage->advanceFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"frame@1", "frame@2", "frame@3", "script@3"}));
}
