/*
 * Drives the tower's back wall and side walls frame by frame and checks positions, pictures,
 * sections and drawn pixels. The fixture puts one layer stack on the stage; a test then sets the
 * static speed and floor count and steps frames until a wall lifts a panel. A panel reads the
 * floor count during its own turn, so the count has to be set before the turn it should affect.
 * Some tests call a side panel's replaced() directly and need no scrolling. Speed and floor count
 * outlive a test, so the fixture sets them to zero before and after it.
 */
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
#include "platform/backend/HeadlessScreen.h"
#include "platform/backend/SdlContext.h"
#include "platform/core/PixelImage.h"

using namespace varnholt;

namespace {

// The steps are whole numbers and grow far slower than the speed: 10 and 12 both give 5, and 100
// gives 16 for the back wall and 19 for the side walls.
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
        // The factor 1.2 is applied here, not in stepFor: at speed 100 a side step of 19 becomes
        // 22.8. Products such as 3 * 1.2 are not exact in binary, so the comparison has to allow
        // for rounding.
        EXPECT_DOUBLE_EQ(Background2::stepFor(c.speed) * 1.2, c.sideMoves);
    }
}

// A run's layer stack on the stage, started as the run controller starts it.
struct Tower : test::EngineFixture {
    // Installed when the fixture is constructed, so before SetUp builds the layers that fetch
    // pictures. Members are destroyed in reverse order, so level drops its reference before the
    // image source is reset.
    test::TowerImages images;
    vh::Ref<LevelSprite> level;

    void SetUp() override {
        EngineFixture::SetUp();
        GameplayMain::globalSpeed = 0;
        LevelEventMonitor::numDoors = 0;
        // The launch meter has to exist before the stack is built and started, because it ends up
        // as a child of the back wall's panel2.
        Launcher::instance = vh::make<Launcher>();
        level = vh::make<LevelSprite>();
        send("initializeGameplay");
        stage->addChild(level);
        level->setY(-100);
    }
    // The launch meter and both counters are static, so they are put back for whichever test runs
    // next.
    void TearDown() override {
        EngineFixture::TearDown();
        Launcher::instance.reset();
        GameplayMain::globalSpeed = 0;
        LevelEventMonitor::numDoors = 0;
    }
    // A panel without a picture gives an empty name, so a failed comparison is reported instead of
    // a null pointer being followed.
    std::string picture(const BGPannel& p) const { return p.backgImage ? p.backgImage->name() : ""; }
    // The names come in child order, which is the drawing order from bottom to top; the expected
    // lists depend on it.
    static std::vector<std::string> names(const vh::DisplayObjectContainer& c) {
        std::vector<std::string> n;
        for (auto& child : c.children()) n.push_back(child->name());
        return n;
    }
    // Frames until the side walls lift a panel; returns the lifted panel.
    const Layer1* nextSideTurn() {
        // A turn moves the lifted panel to the end of panels(), so a changed last entry marks one.
        // At speed 0 nothing turns; the loop then gives up after 2000 frames and the result is
        // null.
        auto before = level->layer2->panels().back();
        for (int i = 0; i < 2000; ++i) {
            frames(1);
            const auto& now = level->layer2->panels().back();
            if (now != before) return static_cast<const Layer1*>(now.get());
        }
        return nullptr;
    }
    // The side panel that covers the middle of the stage.
    const Layer1* sidePanelInView() const {
        for (const auto& p : level->layer2->panels()) {
            // A null target gives the bounds in stage coordinates, so the offsets of the layer and
            // its scroller are already included.
            const vh::Rectangle r = p->getBounds(nullptr);
            if (r.top() <= 240 && r.bottom() >= 240) return static_cast<const Layer1*>(p.get());
        }
        return nullptr;
    }
    // Frames until the back wall lifts a panel; returns the lifted panel.
    const ScrollingPanel* nextBackTurn() {
        // Works like nextSideTurn, on the back wall's list. Both return in the very frame of the
        // turn, so a test sees the panel as the turn left it.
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
    EXPECT_FALSE(level->gameLayer->pointerEnabled());
    EXPECT_FALSE(level->effectsLayer->pointerChildren());
    ASSERT_EQ(level->bgLayer->panels().size(), 2u);
    // panel2 stands first in the list and is the first to be lifted; the later tests count on the
    // turn order panel2, panel1, panel2.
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
    // The loop ends with the frame that hides the meter, so the position checked below belongs to
    // that frame. Frame 21 gives 100 + 21 * 16 = 436, still under 450; frame 22 gives 452.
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
    // Two pictures of 1200 less 3 make 2397, so panel2 goes from -610 to -3007. This is its
    // position inside the layer, which the layer's own scrolling does not change.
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
    // The section is picked on panel2's turns, by the count found there: 0 gives section 1, 6
    // gives 2 and 12 gives 4. panel1 follows one turn later with the matching picture.
    nextBackTurn();  // BgPanel2 at n = 0
    EXPECT_EQ(BGPannel::section, 1);
    EXPECT_EQ(picture(p2), "lv1_repeat");
    nextBackTurn();  // BgPanel1
    EXPECT_EQ(picture(p1), "lv1_repeat");
    LevelEventMonitor::numDoors = 6;
    nextBackTurn();
    EXPECT_EQ(BGPannel::section, 2);
    EXPECT_EQ(picture(p2), "lv1_top");
    // Read after the turn, the list still holds the decorations of section 1. They remain children
    // of the panel, and the new picture is the last child, so it is drawn over them.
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
    // The count goes from 7 to 12 without a turn at 9, so section 3 is never entered. panel2 still
    // gets "lv3_top", as it shows the top of the section before the new one.
    LevelEventMonitor::numDoors = 12;
    nextBackTurn();
    EXPECT_EQ(BGPannel::section, 4);
    EXPECT_EQ(picture(p2), "lv3_top");
    nextBackTurn();
    EXPECT_EQ(picture(p1), "lv4_bg");
}

TEST_F(Tower, SkippingTheExactCountSkipsTheSection) {
    GameplayMain::globalSpeed = 150;
    // A panel2 turn at 3 matches no section's count, so section 0, the start picture and the empty
    // decoration list remain. The turn at 7 below misses 6 in the same way.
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
    // panel1 is next in line, so it takes two turns until panel2 reads the 9 and goes from section
    // 0 straight to 3.
    nextBackTurn();
    nextBackTurn();
    EXPECT_EQ(BGPannel::section, 3);
    EXPECT_EQ(picture(*level->bgLayer->panel2), "lv2_top");
}

TEST_F(Tower, SkippingSixFromSectionOneKeepsItUntilNine) {
    GameplayMain::globalSpeed = 150;
    auto& p1 = *level->bgLayer->panel1;
    auto& p2 = *level->bgLayer->panel2;
    nextBackTurn();  // BgPanel2 at n = 0
    nextBackTurn();
    // panel2 turns at 5 and next at 7, so it never meets the 6 that would start section 2.
    LevelEventMonitor::numDoors = 5;
    nextBackTurn();
    EXPECT_EQ(BGPannel::section, 1);
    LevelEventMonitor::numDoors = 7;
    const auto p2Decorations = p2.miscobjects;
    nextBackTurn();  // BgPanel1 keeps refreshing in section 1
    EXPECT_EQ(picture(p1), "lv1_repeat");
    nextBackTurn();  // BgPanel2 at 7 changes nothing at all
    EXPECT_EQ(BGPannel::section, 1);
    EXPECT_EQ(picture(p2), "lv1_repeat");
    EXPECT_EQ(p2.miscobjects, p2Decorations);
    LevelEventMonitor::numDoors = 9;
    nextBackTurn();
    nextBackTurn();
    EXPECT_EQ(BGPannel::section, 3);
    EXPECT_EQ(picture(p2), "lv2_top");
}

TEST_F(Tower, BetweenTheCountsOnlyTheTopPanelKeepsCountingAndRefreshing) {
    GameplayMain::globalSpeed = 150;
    auto& p1 = *level->bgLayer->panel1;
    auto& p2 = *level->bgLayer->panel2;
    nextBackTurn();
    nextBackTurn();
    LevelEventMonitor::numDoors = 6;
    nextBackTurn();  // BgPanel2: section 2, "lv1_top"
    nextBackTurn();  // BgPanel1: "lv2_bottom", its section-1 decorations left under it
    EXPECT_EQ(picture(p1), "lv2_bottom");
    ASSERT_FALSE(p1.miscobjects.empty());
    EXPECT_EQ(p1.miscobjects[0]->parent(), &p1);
    EXPECT_EQ(p1.getChildIndex(p1.backgImage.get()), p1.numChildren() - 1);
    LevelEventMonitor::numDoors = 8;
    const auto p2Picture = p2.backgImage;
    const auto p2Decorations = p2.miscobjects;
    nextBackTurn();  // BgPanel2 at 8: picture and decorations stay
    EXPECT_EQ(p2.backgImage, p2Picture);
    EXPECT_EQ(p2.miscobjects, p2Decorations);
    // BGPannel::level is static, unlike the level a side panel keeps for itself, so the test
    // compares it with its value before the turn.
    const int levelBefore = BGPannel::level;
    const auto p1Decorations = p1.miscobjects;
    nextBackTurn();  // BgPanel1 counts on: "lv2_repeat" with a crystal set
    EXPECT_EQ(BGPannel::level, levelBefore + 1);
    EXPECT_EQ(picture(p1), "lv2_repeat");
    // A refresh within the section takes the old decorations off the panel, while the section
    // changes in this test leave them on it. The copy made before the turn still reaches the
    // removed ones.
    for (const auto& old : p1Decorations) EXPECT_EQ(old->parent(), nullptr);
    LevelEventMonitor::numDoors = 9;  // into section 3: old decorations stay under the pictures
    const auto p2Before = p2.miscobjects;
    nextBackTurn();
    EXPECT_EQ(picture(p2), "lv2_top");
    EXPECT_EQ(p2.miscobjects, p2Before);
    const auto p1Before = p1.miscobjects;
    nextBackTurn();
    EXPECT_EQ(picture(p1), "lv3_bottom");
    EXPECT_EQ(p1.miscobjects, p1Before);
    ASSERT_FALSE(p1Before.empty());
    EXPECT_EQ(p1Before[0]->parent(), &p1);
}

// Each side panel picks its section from the floor count on its own turns. One row per run
// of a panel: the count at each turn, and the section and number of images after it.
TEST_F(Tower, ASidePanelTakesItsSectionOnItsOwnTurns) {
    struct Case {
        const char* what;
        // The three lists run in parallel, one entry per turn. The loop goes by the length of
        // floors, so the other two need at least as many entries.
        std::vector<int> floors;
        std::vector<int> sections;
        std::vector<std::size_t> images;
    };
    // Sections 2 and 3 get their images on the third turn: in the second row 9, 10 and 11 give 0,
    // 0 and 2. Section 1 has 2 images at once and 4 from its third turn on, there at count 5.
    const Case cases[] = {
        {"first turn between 1 and 5: empty until exactly 6", {3, 3, 5, 7, 6, 6, 6}, {0, 0, 0, 0, 2, 2, 2},
         {0, 0, 0, 0, 0, 0, 2}},
        {"5 to 7 skips the crystal halls until exactly 9", {0, 0, 5, 7, 8, 9, 10, 11}, {1, 1, 1, 1, 1, 3, 3, 3},
         {2, 2, 4, 4, 4, 0, 0, 2}},
        {"7, 8, 10 and 11 keep the section", {0, 6, 7, 8, 10, 11, 12}, {1, 2, 2, 2, 2, 2, 4}, {2, 0, 0, 2, 2, 2, 0}},
        {"from 12 on always empty", {12, 13, 20, 30}, {4, 4, 4, 4}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new panel for each row starts again at section 0. It has no scroller, so replaced() is
        // called by hand, after the count is set because the turn reads it.
        Layer1 panel(860, 1200);
        for (std::size_t turn = 0; turn < c.floors.size(); ++turn) {
            SCOPED_TRACE(turn);
            LevelEventMonitor::numDoors = c.floors[turn];
            panel.replaced();
            EXPECT_EQ(panel.section, c.sections[turn]);
            EXPECT_EQ(panel.numChildren(), c.images[turn]);
        }
    }
}

// The side walls on the stage, scrolled by their scroller: in each section, three turns of
// each panel, then the panel in view shows its pair at the two edges of the screen.
TEST_F(Tower, SideWallsShowAtTheScreenEdgesInEachSection) {
    GameplayMain::globalSpeed = 150;
    struct Section {
        int floors;
        int section;
        std::size_t images[3];  // after a panel's first, second and third turn in the section
        std::vector<std::string> outer;  // the outer pair in view after the third turn
    };
    // The counts 0, 6, 9 and 12 are the exact starts of the sections, so no section is skipped.
    const Section sections[] = {{0, 1, {2, 2, 4}, {"lv1_right0", "lv1_left0"}},
                                {6, 2, {0, 0, 2}, {"lv2_right", "lv2_left"}},
                                {9, 3, {0, 0, 2}, {"cloud", "cloud"}},
                                {12, 4, {0, 0, 0}, {}}};
    for (const Section& s : sections) {
        SCOPED_TRACE(s.section);
        LevelEventMonitor::numDoors = s.floors;
        for (int turn = 0; turn < 3; ++turn) {
            // The two panels alternate, so two lifts bring both to the same turn. A panel's level
            // starts over at 0 when its section changes, which is why it equals turn in each
            // section.
            for (int side = 0; side < 2; ++side) {
                const Layer1* lifted = nextSideTurn();
                ASSERT_NE(lifted, nullptr);
                EXPECT_EQ(lifted->section, s.section);
                EXPECT_EQ(lifted->level, turn);
                EXPECT_EQ(lifted->numChildren(), s.images[turn]);
            }
        }
        // Both panels have had their third turn by now, so the expected images do not depend on
        // which one is in view.
        const Layer1* shown = sidePanelInView();
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->numChildren(), s.images[2]);
        const auto shownNames = names(*shown);
        // The number of children was asserted just above, which keeps this range inside the list.
        // Section 1 has an inner pair as well, checked by prefix below.
        EXPECT_EQ(std::vector<std::string>(shownNames.begin(), shownNames.begin() + s.outer.size()), s.outer);
        if (s.section == 3 || s.section == 4) continue;
        // Walls of the full height, the left ones at the layer's left edge (x -30 on the
        // stage), the right ones ending at its right edge (860 - 30).
        for (const auto& image : shown->children()) {
            const vh::Rectangle r = image->getBounds(nullptr);
            const bool left = image->name().find("left") != std::string::npos;
            EXPECT_DOUBLE_EQ(left ? r.left() : r.right(), left ? -30 : 830) << image->name();
            EXPECT_DOUBLE_EQ(r.height, 1200) << image->name();
            // With a width of 70 or more, a left wall from -30 reaches at least x 40, and a right
            // wall ending at 830 begins at 760 or less, so both stand well inside the screen.
            EXPECT_GE(r.width, 70) << image->name();
            EXPECT_LE(r.width, 200) << image->name();
        }
        if (s.section == 1) {
            EXPECT_EQ(shownNames[2].rfind("lv1_left", 0), 0u);
            EXPECT_EQ(shownNames[3].rfind("lv1_right", 0), 0u);
        }
    }
}

TEST_F(Tower, TheSideWallsAreDrawnOverTheBackWallAtBothEdges) {
    vh::SdlContext sdl(true, "");
    ASSERT_TRUE(sdl.ok()) << sdl.error();
    vh::HeadlessScreen screen(vh::Stage::STAGE_WIDTH, vh::Stage::STAGE_HEIGHT, sdl.fonts().get(), {});
    // The mask drops the top eight bits, as the colours of TowerImages hold red, green and blue
    // alone.
    auto colour = [&](const vh::PixelImage& shot, int x, int y) { return shot.at(x, y) & 0xFFFFFF; };
    const auto start = screen.capture(*stage);
    EXPECT_EQ(colour(start, 5, 240), test::TowerImages::BACK_WALL);
    EXPECT_EQ(colour(start, 795, 240), test::TowerImages::BACK_WALL);

    GameplayMain::globalSpeed = 150;
    // Six lifts are three turns for each side panel, so whichever is in view carries the four
    // images of section 1.
    for (int turn = 0; turn < 6; ++turn) ASSERT_NE(nextSideTurn(), nullptr);
    const auto shot = screen.capture(*stage);
    for (int y : {5, 240, 475}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(colour(shot, 5, y), test::TowerImages::SIDE_WALL);
        EXPECT_EQ(colour(shot, 100, y), test::TowerImages::SIDE_WALL);
        EXPECT_EQ(colour(shot, 795, y), test::TowerImages::SIDE_WALL);
        EXPECT_NE(colour(shot, 400, y), test::TowerImages::SIDE_WALL);
    }
}

TEST_F(Tower, ANewStackStartsTheTowerAnew) {
    // These stand for the leftovers of an earlier run in static members. Building a second stack,
    // without starting it or putting it on the stage, must be enough to return to section 0 and
    // "startbg".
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
    // Scripted zeros fix the random choices, so the exact names and their order can be expected.
    vh::Rng::script(std::vector<double>(40, 0));
    for (int i = 0; i < 3; ++i) {
        panel.replaced();
        turns.push_back(names());
    }
    EXPECT_EQ(turns[0], (std::vector<std::string>{"lv1_left", "lv1_right"}));
    EXPECT_EQ(turns[1], turns[0]);
    EXPECT_EQ(turns[2], (std::vector<std::string>{"lv1_right0", "lv1_left0", "lv1_left", "lv1_right"}));
    // The image source makes "lv1_left" 860 wide and "lv1_left0" 144, so a width of 130 is set by
    // the panel and does not come from the picture.
    EXPECT_EQ(panel.imgLeft->width(), 130);
    EXPECT_EQ(panel.imgRight->x(), 860 - 150);
    // Count 9 brings section 3, which stays empty for two turns. The panel is still 860 wide
    // without a child, so its width does not depend on its images.
    LevelEventMonitor::numDoors = 9;
    panel.replaced();
    panel.replaced();
    EXPECT_EQ(panel.numChildren(), 0);
    EXPECT_EQ(panel.width(), 860);
    panel.replaced();
    EXPECT_EQ(names(), (std::vector<std::string>{"cloud", "cloud"}));
    // 13 works although no turn saw 12, since the last section needs no exact hit. Four turns go
    // past the third, on which sections 2 and 3 get their images.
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
    // The frame after the stop still moves the back wall by its step for speed 10: 100 + 5 = 105.
    EXPECT_EQ(level->bgLayer->y(), 105);
    send("bgResumeScroll");
    // The back wall and the side walls have a scroller each, and each sends the change once.
    EXPECT_EQ(changes, 2);
    // The listener holds a reference to the local counter, and the mediator outlives this test, so
    // it has to be removed here.
    EvntMed::inst().removeListener(id);
}

TEST_F(Tower, ClearingTheRunEmptiesThePanels) {
    send("destroyAllCoreClips");
    EXPECT_TRUE(level->bgLayer->panels().empty());
    EXPECT_EQ(level->bgLayer->parent(), nullptr);
    EXPECT_EQ(Launcher::instance->parent(), nullptr);
    // No check follows: these frames just have to run through at a speed above zero with the
    // panels gone.
    GameplayMain::globalSpeed = 50;
    frames(3);
}

TEST_F(Tower, APanelOutsideAScrollerIsRefused) {
    auto stray = vh::make<vh::Sprite>();
    stage->addChild(stray);
    // The death is expected in debug builds; with NDEBUG the macro merely runs the statement.
    EXPECT_DEBUG_DEATH(stray->addChild(vh::make<Layer1>(10, 10)), "");
}

}  // namespace
