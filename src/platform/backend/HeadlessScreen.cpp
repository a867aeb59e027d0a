#include "platform/backend/HeadlessScreen.h"

#include <cstdio>
#include <filesystem>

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
    sdl_ = std::make_unique<SdlRenderer>(renderer_, fonts);
}

HeadlessScreen::~HeadlessScreen() {
    sdl_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void HeadlessScreen::setScreenshots(int every, std::string outDir) {
    every_ = every;
    outDir_ = std::move(outDir);
    if (every_ > 0 && !outDir_.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(outDir_, ec);
        if (ec) std::fprintf(stderr, "headless: cannot make %s: %s\n", outDir_.c_str(), ec.message().c_str());
    }
}

void HeadlessScreen::present(Stage& stage, std::uint64_t frame) {
    if (!ok() || every_ <= 0 || frame % static_cast<std::uint64_t>(every_) != 0) return;
    PixelImage picture = capture(stage);
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(frame));
    Screenshot::writePng(picture, (std::filesystem::path(outDir_) / name).string());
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
