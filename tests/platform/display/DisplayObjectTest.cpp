#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/BlurFilter.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace vh;

namespace {

// What an object shows of its rarely used appearance: colour transform, filters, mask.
struct Appearance {
    ColorTransform colorTransform;
    std::size_t filters = 0;
    const DisplayObject* mask = nullptr;
    bool isMask = false;
    bool operator==(const Appearance&) const = default;
};

Appearance appearanceOf(const DisplayObject& o) {
    return {o.colorTransform(), o.filters().size(), o.mask().get(), o.isMask()};
}

}  // namespace

// Each rarely used member is set, changed and cleared on one of two objects (one that had
// another of them set before, one that had none): the object reads back each value, the other
// object keeps what it had, and every step counts as a change of what is shown.
TEST(DisplayObjectAppearance, RarelyUsedMembersAreSetChangedAndClearedOnTheirObjectAlone) {
    auto maskA = make<Shape>();
    auto maskB = make<Shape>();
    const ColorTransform tint(0.5, 1, 1, 1, 40, 0, 0, 0), other(1, 0, 0, 0.25), identity;
    struct Step {
        const char* what;
        std::function<void(DisplayObject&)> apply;
        std::function<void(Appearance&)> expect;
    };
    const std::vector<Step> steps = {
        {"colour set", [&](DisplayObject& o) { o.setColorTransform(tint); }, [&](Appearance& a) { a.colorTransform = tint; }},
        {"colour changed", [&](DisplayObject& o) { o.setColorTransform(other); },
         [&](Appearance& a) { a.colorTransform = other; }},
        {"colour cleared", [&](DisplayObject& o) { o.setColorTransform(identity); },
         [&](Appearance& a) { a.colorTransform = identity; }},
        {"filters set", [](DisplayObject& o) { o.setFilters({std::make_shared<BlurFilter>(4, 4, 1), nullptr}); },
         [](Appearance& a) { a.filters = 1; }},
        {"filters cleared", [](DisplayObject& o) { o.setFilters({}); }, [](Appearance& a) { a.filters = 0; }},
        {"mask set", [&](DisplayObject& o) { o.setMask(maskA); }, [&](Appearance& a) { a.mask = maskA.get(); }},
        {"mask changed", [&](DisplayObject& o) { o.setMask(maskB); }, [&](Appearance& a) { a.mask = maskB.get(); }},
        {"mask cleared", [](DisplayObject& o) { o.setMask(nullptr); }, [](Appearance& a) { a.mask = nullptr; }},
        {"no mask cleared", [](DisplayObject& o) { o.setMask(nullptr); }, [](Appearance&) {}},
    };
    for (bool hadOther : {false, true}) {
        auto target = make<Sprite>();
        auto bystander = make<Sprite>();
        if (hadOther) bystander->setColorTransform(other);
        Appearance expected = appearanceOf(*target);
        const Appearance bystanderHas = appearanceOf(*bystander);
        EXPECT_EQ(expected, Appearance{});
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(step.what) + (hadOther ? ", bystander with a colour" : ""));
            const auto version = target->displayVersion();
            step.apply(*target);
            step.expect(expected);
            EXPECT_EQ(appearanceOf(*target), expected);
            EXPECT_EQ(appearanceOf(*bystander), bystanderHas);
            EXPECT_GT(target->displayVersion(), version);
        }
    }
    EXPECT_FALSE(maskA->isMask());
    EXPECT_FALSE(maskB->isMask());
}

// One mask masks one object: handing it to another takes it from the first; an object that
// goes frees its mask for use elsewhere; a concatenated colour combines an object's own with
// its parent's whether or not either has one set.
TEST(DisplayObjectAppearance, MasksMoveBetweenObjectsAndColoursCombineWithParents) {
    auto first = make<Sprite>();
    auto second = make<Sprite>();
    auto mask = make<Shape>();
    first->setMask(mask);
    second->setMask(mask);
    EXPECT_EQ(first->mask(), nullptr);
    EXPECT_EQ(second->mask(), mask);
    EXPECT_TRUE(mask->isMask());
    second.reset();
    EXPECT_FALSE(mask->isMask());
    first->setMask(mask);
    EXPECT_TRUE(mask->isMask());
    first->setMask(first);  // an object cannot mask itself
    EXPECT_EQ(first->mask(), mask);

    auto parent = make<Sprite>();
    auto child = make<Shape>();
    parent->addChild(child);
    child->setAlpha(0.5);
    EXPECT_EQ(child->concatenatedColorTransform(), ColorTransform(1, 1, 1, 0.5));
    parent->setColorTransform(ColorTransform(1, 1, 1, 1, 0, 0, 100));
    EXPECT_EQ(child->concatenatedColorTransform(), ColorTransform(1, 1, 1, 0.5, 0, 0, 100));
    child->setColorTransform(ColorTransform(0.5, 1, 1, 1));
    EXPECT_EQ(child->concatenatedColorTransform(), ColorTransform(0.5, 1, 1, 0.5, 0, 0, 100));
}

// Per-frame listeners added to an object that already holds a colour transform, and removed
// all at once: the object hears frames while it listens and not after.
TEST(DisplayObjectAppearance, FrameListenersOfAnObjectWithAColourComeAndGo) {
    auto stage = make<Stage>();
    auto o = make<Sprite>();
    o->setColorTransform(ColorTransform(1, 1, 1, 1, 10));
    int frames = 0;
    o->addEventListener(DisplayEvents::FRAME, [&](Event&) { ++frames; });
    stage->advanceFrame();
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(o->colorTransform(), ColorTransform(1, 1, 1, 1, 10));
    o->removeAllListeners();
    stage->advanceFrame();
    EXPECT_EQ(frames, 1);
    o->addEventListener(DisplayEvents::FRAME, [&](Event&) { ++frames; });
    o.reset();  // an object that goes while listening leaves the broadcast
    stage->advanceFrame();
    EXPECT_EQ(frames, 1);
}
