#include <algorithm>
#include <string>
#include <vector>

#include "game/display/EngineFixture.h"
#include "game/gameplay/LevelEventMonitor.h"
#include "game/gameplay/ui/Launcher.h"
#include "game/management/GameplayMain.h"
#include "game/visual/LevelSprite.h"
#include "game/visual/TowerImages.h"
#include "game/visual/background/Layer1.h"

using namespace varnholt;

namespace {

TEST(ScrollSteps, ByGlobalSpeed) {
    struct Case {
        double speed;
        int back, side;
        double sideMoves;
    };
    const Case cases[] = {{0, 0, 0, 0},     {5, 3, 3, 3.6},       {10, 5, 5, 6},       {12, 5, 5, 6},
                          {20, 6, 6, 7.2},  {40, 9, 10, 12},      {55, 11, 12, 14.4},  {100, 16, 19, 22.8},
                          {150, 22, 26, 31.2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        EXPECT_EQ(Background::stepFor(c.speed), c.back);
        EXPECT_EQ(Background2::stepFor(c.speed), c.side);
        EXPECT_DOUBLE_EQ(Background2::stepFor(c.speed) * 1.2, c.sideMoves);
    }
}

// A run's layer stack on the stage, started as the run controller starts it.
struct Tower : test::EngineFixture {
    test::TowerImages images;
    vh::Ref<LevelSprite> level;

    void SetUp() override {
        EngineFixture::SetUp();
        GameplayMain::globalSpeed = 0;
        LevelEventMonitor::numDoors = 0;
        Launcher::instance = vh::make<Launcher>();
        level = vh::make<LevelSprite>();
        send("initializeGameplay");
        stage->addChild(level);
        level->setY(-100);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Launcher::instance.reset();
        GameplayMain::globalSpeed = 0;
        LevelEventMonitor::numDoors = 0;
    }
    std::string picture(const BGPannel& p) const { return p.backgImage ? p.backgImage->name() : ""; }
    // Frames until the back wall lifts a panel; returns the lifted panel.
    const ScrollingPanel* nextBackTurn() {
        auto before = level->bgLayer->panels().back();
        for (int i = 0; i < 2000; ++i) {
            frames(1);
            if (level->bgLayer->panels().back() != before) return level->bgLayer->panels().back().get();
        }
        return nullptr;
    }
};

TEST_F(Tower, LayersAndPanelsAreInPlace) {
    ASSERT_EQ(level->numChildren(), 4);
    EXPECT_EQ(level->getChildAt(0), level->bgLayer);
    EXPECT_EQ(level->getChildAt(3), level->effectsLayer);
    EXPECT_EQ(level->bgLayer->x(), -20);
    EXPECT_EQ(level->layer2->y(), -510);
    EXPECT_FALSE(level->gameLayer->mouseEnabled());
    EXPECT_FALSE(level->effectsLayer->mouseChildren());
    ASSERT_EQ(level->bgLayer->panels().size(), 2u);
    EXPECT_EQ(level->bgLayer->panels()[0], level->bgLayer->panel2);
    EXPECT_EQ(picture(*level->bgLayer->panel1), "lv1_bottom");
    EXPECT_EQ(picture(*level->bgLayer->panel2), "startbg");
    EXPECT_EQ(Launcher::instance->parent(), level->bgLayer->panel2.get());
}

TEST_F(Tower, NothingMovesAtSpeedZero) {
    frames(50);
    EXPECT_EQ(level->bgLayer->y(), 100);
    EXPECT_EQ(level->layer2->y(), -510);
    EXPECT_TRUE(Launcher::instance->visible());
}

TEST_F(Tower, TheLaunchMeterHidesOnceTheWallIsBelow450) {
    GameplayMain::globalSpeed = 100;  // 16 a frame: 100, 116, ..., 452
    int hiddenAt = 0;
    for (int f = 1; f <= 30 && !hiddenAt; ++f) {
        frames(1);
        if (!Launcher::instance->visible()) hiddenAt = f;
    }
    EXPECT_EQ(hiddenAt, 22);
    EXPECT_EQ(level->bgLayer->y(), 452);
}

TEST_F(Tower, PanelsTakeTurnsAndJumpTheWholeHeightLessThree) {
    GameplayMain::globalSpeed = 150;
    auto* first = nextBackTurn();
    EXPECT_EQ(first, level->bgLayer->panel2.get());
    EXPECT_EQ(level->bgLayer->panel2->y(), -610 - 2397);
    EXPECT_EQ(nextBackTurn(), level->bgLayer->panel1.get());
    EXPECT_EQ(nextBackTurn(), level->bgLayer->panel2.get());
    // The side walls lift too.
    ASSERT_EQ(level->layer2->panels().size(), 2u);
    EXPECT_LT(level->layer2->panels().back()->y(), -1193);
}

TEST_F(Tower, TheSectionFollowsTheFloorsPassedOnTheBottomPanelsTurns) {
    GameplayMain::globalSpeed = 150;
    auto& p1 = *level->bgLayer->panel1;
    auto& p2 = *level->bgLayer->panel2;
    nextBackTurn();  // BgPanel2 at n = 0
    EXPECT_EQ(BGPannel::section, 1);
    EXPECT_EQ(picture(p2), "lv1_repeat");
    nextBackTurn();  // BgPanel1
    EXPECT_EQ(picture(p1), "lv1_repeat");
    LevelEventMonitor::numDoors = 6;
    nextBackTurn();
    EXPECT_EQ(BGPannel::section, 2);
    EXPECT_EQ(picture(p2), "lv1_top");
    auto oldDecorations = p2.miscobjects;
    EXPECT_FALSE(oldDecorations.empty());
    EXPECT_EQ(oldDecorations[0]->parent(), &p2);  // left under the new picture
    EXPECT_EQ(p2.getChildIndex(p2.backgImage.get()), p2.numChildren() - 1);
    LevelEventMonitor::numDoors = 7;  // does not undo section 2
    nextBackTurn();
    EXPECT_EQ(picture(p1), "lv2_bottom");
    nextBackTurn();
    EXPECT_EQ(BGPannel::section, 2);
    EXPECT_EQ(picture(p2), "lv1_top");
    nextBackTurn();
    EXPECT_EQ(picture(p1), "lv2_repeat");
    LevelEventMonitor::numDoors = 12;
    nextBackTurn();
    EXPECT_EQ(BGPannel::section, 4);
    EXPECT_EQ(picture(p2), "lv3_top");
    nextBackTurn();
    EXPECT_EQ(picture(p1), "lv4_bg");
}

TEST_F(Tower, SkippingTheExactCountSkipsTheSection) {
    GameplayMain::globalSpeed = 150;
    LevelEventMonitor::numDoors = 3;
    nextBackTurn();
    EXPECT_EQ(BGPannel::section, 0);
    EXPECT_EQ(picture(*level->bgLayer->panel2), "startbg");
    EXPECT_TRUE(level->bgLayer->panel2->miscobjects.empty());
    nextBackTurn();
    EXPECT_EQ(picture(*level->bgLayer->panel1), "lv1_bottom");
    LevelEventMonitor::numDoors = 7;
    nextBackTurn();
    EXPECT_EQ(BGPannel::section, 0);
    LevelEventMonitor::numDoors = 9;
    nextBackTurn();
    nextBackTurn();
    EXPECT_EQ(BGPannel::section, 3);
    EXPECT_EQ(picture(*level->bgLayer->panel2), "lv2_top");
}

TEST_F(Tower, ANewStackStartsTheTowerAnew) {
    BGPannel::section = 4;
    BgPanel2::imageIndex = 7;
    LevelSprite fresh;
    EXPECT_EQ(BGPannel::section, 0);
    EXPECT_EQ(picture(*fresh.bgLayer->panel2), "startbg");
}

TEST_F(Tower, SideWallTurns) {
    Layer1 panel(860, 1200);
    std::vector<std::vector<std::string>> turns;
    auto names = [&] {
        std::vector<std::string> n;
        for (auto& c : panel.children()) n.push_back(c->name());
        return n;
    };
    vh::Rng::script(std::vector<double>(40, 0));
    for (int i = 0; i < 3; ++i) {
        panel.replaced();
        turns.push_back(names());
    }
    EXPECT_EQ(turns[0], (std::vector<std::string>{"lv1_left", "lv1_right"}));
    EXPECT_EQ(turns[1], turns[0]);
    EXPECT_EQ(turns[2], (std::vector<std::string>{"lv1_right0", "lv1_left0", "lv1_left", "lv1_right"}));
    EXPECT_EQ(panel.imgLeft->width(), 130);
    EXPECT_EQ(panel.imgRight->x(), 860 - 150);
    LevelEventMonitor::numDoors = 9;
    panel.replaced();
    panel.replaced();
    EXPECT_EQ(panel.numChildren(), 0);
    EXPECT_EQ(panel.width(), 860);
    panel.replaced();
    EXPECT_EQ(names(), (std::vector<std::string>{"cloud", "cloud"}));
    LevelEventMonitor::numDoors = 13;
    for (int i = 0; i < 4; ++i) panel.replaced();
    EXPECT_EQ(panel.numChildren(), 0);
}

TEST_F(Tower, ResumingSendsTheChangeOncePerScroller) {
    int changes = 0;
    auto id = EvntMed::inst().addEventListener("e_change_bg", [&](vh::Event&) { ++changes; });
    send("bgStopScroll");
    GameplayMain::globalSpeed = 10;
    frames(1);
    EXPECT_EQ(level->bgLayer->y(), 105);
    send("bgResumeScroll");
    EXPECT_EQ(changes, 2);
    EvntMed::inst().removeListener(id);
}

TEST_F(Tower, ClearingTheRunEmptiesThePanels) {
    send("destroyAllCoreClips");
    EXPECT_TRUE(level->bgLayer->panels().empty());
    EXPECT_EQ(level->bgLayer->parent(), nullptr);
    EXPECT_EQ(Launcher::instance->parent(), nullptr);
    GameplayMain::globalSpeed = 50;
    frames(3);
}

TEST_F(Tower, APanelOutsideAScrollerIsRefused) {
    auto stray = vh::make<vh::Sprite>();
    stage->addChild(stray);
    EXPECT_DEBUG_DEATH(stray->addChild(vh::make<Layer1>(10, 10)), "");
}

}  // namespace
