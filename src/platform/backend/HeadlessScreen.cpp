/*
 * Renders a stage without a window: SdlRenderer draws through an SDL software renderer whose
 * target is a surface in memory. present draws only when the screenshot series wants the frame,
 * while capture draws at once and reads the pixels back. If the setup fails, ok() is false and
 * nothing is drawn.
 */
#include "platform/backend/HeadlessScreen.h"

#include <cstdio>

#include "platform/backend/Screenshot.h"
#include "platform/backend/SdlRenderer.h"
#include "platform/display/Stage.h"

namespace vh {

HeadlessScreen::HeadlessScreen(int width, int height, const FontLibrary* fonts, DisplayRenderer::Options options)
    : tree_(options) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        std::fprintf(stderr, "headless: cannot make an offscreen renderer: %s\n", SDL_GetError());
        return;
    }
    sdl_ = std::make_unique<SdlRenderer>(renderer_, fonts, surface_);
}

// Taken down in reverse order of creation: sdl_ was given the renderer and the surface, and the
// renderer draws into the surface, so users go before what they use.
HeadlessScreen::~HeadlessScreen() {
    sdl_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void HeadlessScreen::setScreenshots(int every, std::string outDir) { screenshots_.start(every, std::move(outDir)); }

void HeadlessScreen::flushScreenshots() { screenshots_.flush(); }

void HeadlessScreen::present(Stage& stage, std::uint64_t frame) {
    // Headless, only the frames written to disk are drawn.
    if (!ok() || !screenshots_.due(frame)) return;
    render(stage);
    screenshots_.saveIfDue(renderer_, frame);
}

void HeadlessScreen::render(const Stage& stage) {
    if (!ok()) return;
    sdl_->renderStage(stage, tree_, background_);
    SDL_RenderPresent(renderer_);
}

PixelImage HeadlessScreen::capture(const Stage& stage) {
    if (!ok()) return PixelImage();
    render(stage);
    return Screenshot::read(renderer_);
}

}  // namespace vh
