/*
 * Checks the knight drawn on the detail screen: his weapon, armor and boots, and the shine. A
 * piece is made of two clips: an outer one that plays a flourish and rests on frame 1, and an
 * inner one whose frame is the level plus one. Levels change by a purchase from the list or by a
 * direct write to `Global::gameStats`, and the view must follow within a few frames.
 */
#include <gtest/gtest.h>

#include "game/swc/ui/DetailPanelParent.h"
#include "game/swc/ui/character/CharacterMCParent.h"
#include "game/support/MenuStage.h"
#include "platform/timeline/TimelineClip.h"

using namespace varnholt;
using namespace varnholt::test;

namespace {

struct KnightView : MenuStage {
    CharacterMCParent& open(std::function<void(GameStats&)> change) {
        startReturning(std::move(change));
        shell->addPanel(Varnholt::PANEL_DETAIL);
        auto* d = screen<DetailPanelParent>(Varnholt::PANEL_DETAIL);
        EXPECT_NE(d, nullptr);
        auto view = d->getChild<CharacterMCParent>("characterMC");
        EXPECT_TRUE(view);
        return *view;
    }
    // The row of `name` in the equipment list.
    void buy(const char* name) {
        // The row is reached through the panel's current content, so the tab that holds
        // `itemContainer` must be open.
        auto* d = screen<DetailPanelParent>(Varnholt::PANEL_DETAIL);
        auto content = std::dynamic_pointer_cast<vh::DisplayObjectContainer>(d->content());
        auto list = content->getChild<vh::DisplayObjectContainer>("itemContainer");
        tapPart(part(*list->getChild<vh::DisplayObjectContainer>(name), "introTF"));
    }
};

TEST_F(KnightView, PiecesFollowTheirLevelsAndFlourishOnce) {
    auto& v = open([](GameStats& s) {
        s.damage = 2;
        s.armor = 4;
        s.speed = 1;
        s.setCash(1'000'000);
    });
    EXPECT_EQ(v.inside(CharacterMCParent::WEAPON)->currentFrame(), 3);
    EXPECT_EQ(v.inside(CharacterMCParent::ARMOR)->currentFrame(), 5);
    EXPECT_EQ(v.inside(CharacterMCParent::BOOTS)->currentFrame(), 2);
    buy("ArmsUpgradeItem");
    frame();
    EXPECT_EQ(v.inside(CharacterMCParent::WEAPON)->currentFrame(), 4);
    auto weapon = v.piece(CharacterMCParent::WEAPON);
    // Counts the frames away from rest. At least 15 of 30 shows that the flourish played, and
    // frame 1 at the end that it did not start over.
    int moved = 0;
    for (int i = 0; i < 30; ++i) {
        frame();
        if (weapon->currentFrame() != 1) ++moved;
    }
    EXPECT_GE(moved, 15) << "the flourish played";
    EXPECT_EQ(weapon->currentFrame(), 1) << "once, back at rest";
    EXPECT_EQ(v.piece(CharacterMCParent::ARMOR)->currentFrame(), 1);

    buy("RocketUpgradeItem");
    frames(3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(v.piece(i)->currentFrame(), 1) << "the rocket is not in the view";

    // Written straight to the stat with no purchase, so the view has to react to the value itself.
    Global::gameStats->damage = 7;  // the final weapon
    frames(2);
    EXPECT_EQ(v.inside(CharacterMCParent::WEAPON)->currentFrame(), 8);
    EXPECT_NE(weapon->currentFrame(), 1);
}

TEST_F(KnightView, ShineEveryFourSecondsUnlessBuiltAtSix) {
    for (int level : {5, 6}) {
        SCOPED_TRACE(level);
        stop();
        // A new store for each level, so that nothing saved in the round before is loaded.
        Saver::useStore(std::make_unique<vh::MemoryStore>());
        auto& v = open([&](GameStats& s) { s.damage = level; });
        auto shine = v.shine();
        ASSERT_TRUE(shine);
        EXPECT_EQ(shine->currentFrame(), shine->totalFrames());
        Global::gameStats->damage = 6;  // a buy does not stop a running shine
        int plays = 0;
        // Nine seconds at 45 frames a second are 405 frames: room for the starts at 4 s and 8 s,
        // but not for one at 12 s.
        for (int i = 0; i < 45 * 9; ++i) {
            int before = shine->currentFrame();
            frame();
            // The shine rests on its last frame, so a start is a step away from that frame;
            // counting every moving frame would count one play many times.
            if (before == shine->totalFrames() && shine->currentFrame() != before) ++plays;
        }
        EXPECT_EQ(plays, level == 6 ? 0 : 2) << "started at 4 s and 8 s";
    }
}

}  // namespace
