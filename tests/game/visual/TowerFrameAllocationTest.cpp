// A steady frame of the scrolling tower allocates nothing, counted at malloc itself so that
// what SDL's software renderer, cairo and FreeType allocate counts as well as C++ allocation.

#include "../../../bench/game/TowerScene.h"

#include <memory>

#include "game/display/EngineFixture.h"
#include "game/support/CountingMalloc.h"
#include "game/visual/TowerImages.h"
#include "platform/backend/HeadlessScreen.h"
#include "platform/backend/SdlContext.h"
#include "platform/backend/SdlRenderer.h"
#include "platform/display/Bitmap.h"
#include "platform/display/PixelBuffer.h"

using namespace varnholt;

namespace {

// The tower's pictures as smoothed bitmaps of the archive's sizes (the side walls are drawn
// stretched), one picture per key as the archive holds them.
struct BitmapImages {
    std::map<std::string, std::shared_ptr<vh::PixelBuffer>> pictures;

    BitmapImages() {
        ImageSource::install([this](const std::string& key) -> vh::Ref<vh::DisplayObject> {
            auto& picture = pictures[key];
            if (!picture) {
                auto [w, h] = test::TowerImages::sizeOf(key);
                picture = std::make_shared<vh::PixelBuffer>(int(w), int(h), true,
                                                            0xFF000000u | test::TowerImages::colourOf(key));
                for (int y = 0; y < int(h); y += 7) picture->setPixel32(y % int(w), y, 0x80FFFFFFu);
            }
            return vh::make<vh::Bitmap>(picture, vh::PixelRounding::autoSnap, true);
        });
    }
    ~BitmapImages() { ImageSource::reset(); }
};

struct TowerFrameAllocation : test::EngineFixture {
    // The scene puts the game's own scheduler in "playing"; left so, it would move every
    // "playing" tween a second time in each frame of a later test.
    std::string schedulerMode = FrameMaster::instance().currentMode();

    void TearDown() override {
        EngineFixture::TearDown();
        FrameMaster::instance().setCurrentMode(schedulerMode);
        LevelEventMonitor::numDoors = 0;
        GameplayMain::globalSpeed = 0;
    }
};

}  // namespace

TEST_F(TowerFrameAllocation, ASteadyFrameMakesNoAllocationInTheGameOrInTheLibraries) {
    if (!varnholt::testing::mallocCountingAvailable()) GTEST_SKIP() << "malloc belongs to the sanitizer in this build";
    BitmapImages images;
    vh::SdlContext sdl(true, "");
    ASSERT_TRUE(sdl.ok()) << sdl.error();
    vh::HeadlessScreen screen(vh::Stage::STAGE_WIDTH, vh::Stage::STAGE_HEIGHT, sdl.fonts().get(), {});
    bench::TowerScene scene(*stage, 60, 0);
    scene.addMonsters(3);
    // The counter itself: a plain malloc inside the window counts.
    EXPECT_EQ(varnholt::testing::mallocsDuring([] { std::free(std::malloc(64)); }), 1u);

    // Warm: the walls scroll, fires flicker, monsters bob with their life bars; every
    // picture and every stretch of one has been made.
    for (int f = 0; f < 1500; ++f) {
        scene.frame(false);
        screen.render(*stage);
    }
    const auto made = screen.renderer().stats().rasterised;
    std::uint64_t mallocs = 0;
    for (int f = 0; f < 60; ++f) {
        scene.frame(false);
        mallocs += varnholt::testing::mallocsDuring([&] { screen.render(*stage); });
    }
    EXPECT_EQ(mallocs, 0u);
    EXPECT_EQ(screen.renderer().stats().rasterised, made);
    EXPECT_GT(screen.renderer().stats().copies, 0u);
}
