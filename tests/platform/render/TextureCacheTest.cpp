#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/backend/SdlRenderer.h"
#include "platform/display/TextField.h"

using namespace vh;
using namespace vh::test;

namespace {

// A 200 by 200 square: about 160 kB of texture and as much of pixel copy at scale 1.
struct TextureCache : RenderFixture {
    Ref<Shape> square = rect(0, 0, 200, 200, 0x3070B0);
    const SdlRenderer::Stats& stats() { return screen->renderer().stats(); }
    void draw() { screen->render(*stage); }
};

}  // namespace

TEST_F(TextureCache, AShapeThatKeepsChangingScaleStaysWithinTheBudget) {
    constexpr std::size_t budget = 2 << 20;
    screen->renderer().setCacheBudget(budget);
    stage->addChild(square);
    std::size_t most = 0;
    for (int i = 0; i < 120; ++i) {
        square->setScaleX(1 + i * 0.01);
        square->setScaleY(1 + i * 0.01);
        draw();
        most = std::max(most, stats().bytes);
    }
    // Every frame made a new texture; only the budget's worth stayed.
    EXPECT_EQ(stats().rasterised, 120u);
    EXPECT_LE(most, budget);
    EXPECT_LT(stats().textures, 12u);
    // What this frame drew is kept: the last scale is not made again.
    draw();
    EXPECT_EQ(stats().rasterised, 120u);
    shot();
    EXPECT_EQ(rgb(150, 150), 0x3070B0u);
}

TEST_F(TextureCache, WithinTheBudgetAStillSceneIsNeverMadeAgain) {
    stage->addChild(square);
    auto flash = rect(300, 0, 50, 50, 0x808080);
    flash->setColorTransform(ColorTransform(1, 1, 1, 1, 60, 60, 60, 0));
    stage->addChild(flash);
    auto text = make<TextField>();
    text->setText("骑士");
    text->setX(400);
    stage->addChild(text);
    for (int i = 0; i < 700; ++i) draw();
    // The square, the flash's drawing and its brightened copy, the text.
    EXPECT_EQ(stats().rasterised, 4u);
    EXPECT_EQ(stats().textures, 4u);
    EXPECT_GT(stats().bytes, 200u * 200 * 4);
}

TEST_F(TextureCache, TexturesNoLongerDrawnAreDroppedAndTheirBytesWithThem) {
    stage->addChild(square);
    auto text = make<TextField>();
    text->setText("塔");
    stage->addChild(text);
    draw();
    ASSERT_EQ(stats().textures, 2u);
    ASSERT_GT(stats().bytes, 0u);
    clear();
    // Kept for a few seconds of frames, then dropped.
    for (int i = 0; i < 100; ++i) draw();
    EXPECT_EQ(stats().textures, 2u);
    for (int i = 0; i < 500; ++i) draw();
    EXPECT_EQ(stats().textures, 0u);
    EXPECT_EQ(stats().bytes, 0u);
}
