// The headless tower scene of the screenshot tool and the frame benchmark, driven as the tool
// drives it: its floor marks must leave the tower the turns a run gives it.

#include "../../../bench/game/TowerScene.h"

#include "game/display/EngineFixture.h"
#include "game/visual/TowerImages.h"
#include "game/visual/background/Layer1.h"
#include "platform/backend/HeadlessScreen.h"
#include "platform/backend/SdlContext.h"

using namespace varnholt;

namespace {

struct TowerSceneRun : test::EngineFixture {
    test::TowerImages images;

    // The scene drives the game's scheduler, as the tool and the benchmark run it; a second
    // scheduler would move the tweens of its modes twice a frame.
    void SetUp() override {
        EngineFixture::SetUp();
        fm.reset();
    }

    void TearDown() override {
        EngineFixture::TearDown();
        LevelEventMonitor::numDoors = 0;
        GameplayMain::globalSpeed = 0;
    }
};

// A floor every 60 frames at speed 80 is faster than the walls turn: the first mark must
// still wait until every wall panel has turned once, so that the tower enters its first
// section and the side walls show at the edges of the screen.
TEST_F(TowerSceneRun, TheFirstFloorWaitsForEveryWallPanelToTurn) {
    vh::SdlContext sdl(true, "");
    ASSERT_TRUE(sdl.ok()) << sdl.error();
    vh::HeadlessScreen screen(vh::Stage::STAGE_WIDTH, vh::Stage::STAGE_HEIGHT, sdl.fonts().get(), {});
    bench::TowerScene scene(*stage, 80, 60);
    while (scene.groundLeftAt() == 0 && scene.frameNumber() < 1000) {
        scene.frame(false);
        ASSERT_EQ(LevelEventMonitor::numDoors, 0) << "frame " << scene.frameNumber();
    }
    ASSERT_GT(scene.groundLeftAt(), 0);
    EXPECT_EQ(BGPannel::section, 1);
    const auto& walls = scene.level()->layer2->panels();
    ASSERT_EQ(walls.size(), 2u);
    for (const auto& panel : walls) {
        const auto& side = static_cast<const Layer1&>(*panel);
        EXPECT_EQ(side.section, 1);
        EXPECT_GE(side.numChildren(), 2u);
    }
    const auto shot = screen.capture(*stage);
    for (int y : {20, 240}) {
        EXPECT_EQ(shot.at(5, y) & 0xFFFFFF, test::TowerImages::SIDE_WALL) << y;
        EXPECT_EQ(shot.at(795, y) & 0xFFFFFF, test::TowerImages::SIDE_WALL) << y;
    }

    while (scene.frameNumber() < scene.groundLeftAt() + 59) scene.frame(false);
    EXPECT_EQ(LevelEventMonitor::numDoors, 0);
    scene.frame(false);
    EXPECT_EQ(LevelEventMonitor::numDoors, 1);
    while (scene.frameNumber() < scene.groundLeftAt() + 360) scene.frame(false);
    EXPECT_EQ(LevelEventMonitor::numDoors, 6);
}

TEST_F(TowerSceneRun, AtSpeedZeroNoFloorPasses) {
    bench::TowerScene scene(*stage, 0, 10);
    for (int f = 0; f < 200; ++f) scene.frame(false);
    EXPECT_EQ(scene.groundLeftAt(), 0);
    EXPECT_EQ(LevelEventMonitor::numDoors, 0);
}

}  // namespace
