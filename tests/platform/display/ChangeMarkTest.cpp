#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

using namespace vh;

namespace {

std::vector<std::uint32_t> heard;

void record(std::uint32_t mark) { heard.push_back(mark); }

// A copy kept outside the display tree relies on every change of a marked object reaching
// the hook, with that object's mark, and on nothing else reaching it.
struct ChangeMarks : ::testing::Test {
    void SetUp() override {
        previous = DisplayObject::setChangeHook(&record);
        heard.clear();
    }
    void TearDown() override { DisplayObject::setChangeHook(previous); }
    DisplayObject::ChangeHook previous = nullptr;
};

TEST_F(ChangeMarks, EveryChangeOfAMarkedObjectAndOfItsParentLinkIsHeard) {
    auto owner = make<Sprite>();
    auto other = make<Sprite>();
    auto zone = make<Sprite>();
    auto box = make<Shape>();
    zone->addChild(box);
    owner->addChild(zone);
    zone->setChangeMark(7);
    box->setChangeMark(7);
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"moved", [&] { zone->setX(3); }},
        {"scaled", [&] { zone->setScaleY(2); }},
        {"turned", [&] { zone->setRotation(30); }},
        {"faded", [&] { zone->setAlpha(0.2); }},
        {"hidden", [&] { zone->setVisible(false); }},
        {"clipped", [&] { zone->setClipRect(Rectangle(0, 0, 5, 5)); }},
        {"child redrawn", [&] { box->graphics().drawRect(0, 0, 4, 4); }},
        {"child moved", [&] { box->setY(2); }},
        {"child removed", [&] { zone->removeChild(box.get()); }},
        {"child added", [&] { zone->addChild(box); }},
        {"moved to another parent", [&] { other->addChild(zone); }},
        {"taken out", [&] { other->removeChild(zone.get()); }},
    };
    for (const Case& c : cases) {
        heard.clear();
        c.change();
        EXPECT_FALSE(heard.empty()) << c.what;
        for (std::uint32_t mark : heard) EXPECT_EQ(mark, 7u) << c.what;
    }
    // The parent going away unlinks the child: heard too.
    auto holder = make<Sprite>();
    holder->addChild(zone);
    heard.clear();
    holder.reset();
    EXPECT_EQ(heard, std::vector<std::uint32_t>{7u});
    EXPECT_EQ(zone->parent(), nullptr);
}

TEST_F(ChangeMarks, UnmarkedObjectsAndAncestorsAreNotHeard) {
    auto owner = make<Sprite>();
    auto zone = make<Sprite>();
    owner->addChild(zone);
    zone->setChangeMark(3);
    heard.clear();
    // An ancestor's change is not the zone's: the copy reads ancestors itself.
    owner->setX(10);
    owner->addChild(make<Shape>());
    EXPECT_TRUE(heard.empty());
    zone->setChangeMark(0);
    zone->setX(4);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
