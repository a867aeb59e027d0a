/*
 * Shared ground for render tests: the screen draws the stage on request, and shot() stores the
 * result in picture, which rgb() reads. Changes to the stage show there only after another shot().
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/backend/HeadlessScreen.h"
#include "platform/backend/SdlContext.h"
#include "platform/core/PixelImage.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"

namespace vh::test {

// A headless SDL context and an 800 by 480 offscreen screen: build a scene on `stage`, then
// read pixels of shot().
struct RenderFixture : ::testing::Test {
    // Declared before screen and so destroyed after it, since the screen is given a pointer
    // obtained from these fonts.
    SdlContext sdl{true, ""};
    Ref<Stage> stage = make<Stage>();
    std::unique_ptr<HeadlessScreen> screen;
    PixelImage picture;

    RenderFixture() { makeScreen(false); }

    // Replaces the screen but keeps the stage; references to the old renderer or its stats must
    // not be used afterwards.
    void makeScreen(bool showZones, int w = 800, int h = 480) {
        DisplayRenderer::Options o;
        o.showZones = showZones;
        screen = std::make_unique<HeadlessScreen>(w, h, sdl.fonts().get(), o);
    }
    // The next call overwrites the returned picture, so copy it to compare two.
    const PixelImage& shot() {
        picture = screen->capture(*stage);
        return picture;
    }
    void clear() {
        if (stage->numChildren() > 0) stage->removeChildren();
    }
    std::uint32_t rgb(int x, int y) const { return picture.at(x, y) & 0xFFFFFF; }

    static Ref<Shape> rect(double x, double y, double w, double h, std::uint32_t color, double alpha = 1) {
        auto s = make<Shape>();
        s->graphics().beginFill(color, alpha);
        s->graphics().drawRect(x, y, w, h);
        s->graphics().endFill();
        return s;
    }
};

inline int red(std::uint32_t c) { return (c >> 16) & 255; }
inline int green(std::uint32_t c) { return (c >> 8) & 255; }
inline int blue(std::uint32_t c) { return c & 255; }

}  // namespace vh::test
