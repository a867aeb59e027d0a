/*
 * Checks the life of a Level from set-up to destroy, and how a StepEntry picks one of its bulks. A
 * probe subclass logs the set-up hooks, event listeners log the order of the teardown, and
 * scripted random numbers make each draw exact. The level tests run on the engine fixture, while
 * the StepEntry test needs only the generator.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/display/EngineFixture.h"
#include "game/gameplay/levels/Level.h"
#include "game/gameplay/levels/Level1.h"
#include "game/gameplay/levels/Level2.h"
#include "game/gameplay/levels/StepEntry.h"
#include "game/visual/LevelSprite.h"
#include "platform/core/Rng.h"
#include "platform/display/Sprite.h"

using namespace varnholt;

namespace {

using LevelRecord = test::EngineFixture;

// Records what set-up calls and what the level holds at each call.
class ProbeLevel : public Level {
public:
    // Each text also says whether content was already set at that call, which is how the test sees
    // that the layer stack comes after both hooks.
    std::vector<std::string> calls;

protected:
    void setBasicSpawns() override { calls.push_back(content ? "setBasicSpawns with content" : "setBasicSpawns"); }
    void setTimeline() override {
        calls.push_back(content ? "setTimeline with content" : "setTimeline");
        // The list and the total of 42 are marks to look for afterwards: they show that the rest
        // of set-up leaves the hook's values alone.
        steps.push_back(vh::make<StepList>());
        totalTime = 42;
    }
};

TEST_F(LevelRecord, SetUpCallsTheOverridesInOrderBeforeTheLayerStack) {
    // The overrides are reached only because set-up runs on the finished object. A virtual call
    // from the base constructor would not get to ProbeLevel.
    const auto level = Level::create<ProbeLevel>();
    EXPECT_EQ(level->calls, (std::vector<std::string>{"setBasicSpawns", "setTimeline"}));
    EXPECT_NE(level->content, nullptr);
    EXPECT_EQ(level->totalTime, 42);
    EXPECT_EQ(level->steps.size(), 1u);

    // The base set-up fills nothing.
    const auto plain = Level::create<Level>();
    EXPECT_NE(plain->content, nullptr);
    EXPECT_EQ(plain->totalTime, 0);
    EXPECT_TRUE(plain->events.empty() && plain->steps.empty() && plain->stepsThreatening.empty());
}

TEST_F(LevelRecord, MakeLevelBuildsTheLevelOfEachIndexAndHoldsOthersToTheTable) {
    struct Case {
        int index;
        bool story;
    };
    // An index below the table gives the first level and one above it the last, so -3 acts as
    // STORY and 7 as ENDLESS.
    for (const Case c : {Case{Level::STORY, true}, Case{Level::ENDLESS, false}, Case{-3, true}, Case{7, false}}) {
        SCOPED_TRACE(c.index);
        const auto level = Level::makeLevel(c.index);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(dynamic_cast<Level1*>(level.get()) != nullptr, c.story);
        EXPECT_EQ(dynamic_cast<Level2*>(level.get()) != nullptr, !c.story);
        EXPECT_NE(level->content, nullptr);
        EXPECT_FALSE(level->steps.empty());
    }
    // A fresh level per call: the spawners change it in place.
    const auto a = Level::makeLevel(Level::STORY);
    const auto b = Level::makeLevel(Level::STORY);
    EXPECT_NE(a->content, b->content);
    EXPECT_NE(a->steps[0], b->steps[0]);
}

TEST_F(LevelRecord, DestroyTakesTheStackOffItsParentAndEmptiesItLastChildFirst) {
    const auto level = Level::create<Level>();
    // This reference keeps the stack alive once destroy has cleared level->content, so its
    // children can still be counted.
    const vh::Ref<LevelSprite> stack = level->content;
    auto world = vh::make<vh::Sprite>();
    world->addChild(stack);
    stage->addChild(world);

    std::vector<std::string> heard;
    stack->addEventListener("destroyed", [&](vh::Event&) {
        // The text records the state at the moment of the event. The expected entry has all 4
        // children but no parent, so the stack leaves its parent first, then reports, and only
        // then drops its layers.
        heard.push_back("destroyed with " + std::to_string(stack->numChildren()) + " children" +
                        (stack->parent() ? " on a parent" : ""));
    });
    const std::vector<vh::Ref<vh::DisplayObject>> layers = stack->children();
    ASSERT_EQ(layers.size(), 4u);
    for (std::size_t i = 0; i < layers.size(); ++i)
        layers[i]->addEventListener("removed",
                                    [&heard, i](vh::Event&) { heard.push_back("layer " + std::to_string(i)); });

    level->destroy();
    EXPECT_EQ(heard,
              (std::vector<std::string>{"destroyed with 4 children", "layer 3", "layer 2", "layer 1", "layer 0"}));
    EXPECT_EQ(level->content, nullptr);
    EXPECT_EQ(stack->numChildren(), 0);
    EXPECT_EQ(world->numChildren(), 0);

    // A second destroy must do nothing: the log stays at one "destroyed" entry plus four layers.
    level->destroy();
    EXPECT_EQ(heard.size(), 5u);
}

TEST_F(LevelRecord, DestroyEmptiesAStackWithoutParentAndKeepsTheLists) {
    const auto level = Level::makeLevel(Level::ENDLESS);
    const vh::Ref<LevelSprite> stack = level->content;
    int destroyed = 0;
    stack->addEventListener("destroyed", [&](vh::Event&) { ++destroyed; });
    level->destroy();
    level->destroy();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(stack->numChildren(), 0);
    EXPECT_EQ(level->content, nullptr);
    // Only the display side is torn down; the step lists stay readable after destroy.
    EXPECT_EQ(level->steps.size(), 1u);
}

TEST(StepEntry, DrawsOneAlternativeUniformlyAndASingleBulkWithoutADraw) {
    const auto bulk = [](const char* kind) { return Bulk{SVO(0, kind)}; };
    StepEntry choice({bulk("a"), bulk("b"), bulk("c")}, 10);
    EXPECT_EQ(choice.curChances, 10);
    struct Case {
        double r;
        const char* kind;
    };
    // With three bulks each owns a third of the range: 0.33 * 3 = 0.99 picks index 0, 0.34 * 3 =
    // 1.02 picks index 1 and 0.67 * 3 = 2.01 picks index 2.
    for (const Case c : {Case{0.0, "a"}, Case{0.33, "a"}, Case{0.34, "b"}, Case{0.67, "c"}, Case{0.999999, "c"}}) {
        SCOPED_TRACE(c.r);
        vh::Rng::script({c.r});
        ASSERT_NE(choice.drawBulk(), nullptr);
        // The first drawBulk used up the scripted number, so it is set again for the second.
        vh::Rng::script({c.r});
        EXPECT_EQ(choice.drawBulk()->front().classToSpawn.names.front(), c.kind);
    }

    // One bulk, in either form, is that bulk with no draw of the generator: the same seed gives
    // the same spawns whichever form the data wrote.
    StepEntry single = StepEntry::single(bulk("d"), 0);
    StepEntry oneAlternative({bulk("d")}, 0);
    vh::Rng::script({0.25, 0.75});
    // Comparing addresses shows that drawBulk hands out the bulk held in the entry, not a copy, so
    // the pointer is good only while the entry keeps that bulk.
    EXPECT_EQ(single.drawBulk(), &single.arr.front());
    EXPECT_EQ(oneAlternative.drawBulk(), &oneAlternative.arr.front());
    EXPECT_EQ(vh::Rng::next(), 0.25);
    EXPECT_EQ(vh::Rng::next(), 0.75);

    StepEntry none({}, 5);
    // An entry without alternatives gives null, which a caller has to check before using the bulk.
    EXPECT_EQ(none.drawBulk(), nullptr);
    EXPECT_EQ(choice.rowCount(), 3u);
}

}  // namespace
