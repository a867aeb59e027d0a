#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/app/Presenter.h"
#include "platform/backend/ScreenshotSeries.h"
#include "platform/core/PixelImage.h"
#include "platform/render/DisplayRenderer.h"

namespace vh {

class FontLibrary;
class SdlRenderer;

// The screen of a headless run: an offscreen surface (an SDL software renderer's target) onto
// which the renderer composites its pictures with pixman.
// Only frames that are written to disk are drawn: every `every` frames (0: none) the stage
// is rendered and saved as <outDir>/frame-NNNNNN.png.
class HeadlessScreen : public Presenter {
public:
    HeadlessScreen(int width, int height, const FontLibrary* fonts, DisplayRenderer::Options options);
    ~HeadlessScreen() override;
    HeadlessScreen(const HeadlessScreen&) = delete;
    HeadlessScreen& operator=(const HeadlessScreen&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    void setScreenshots(int every, std::string outDir);
    // Waits until the screenshots taken so far are written (they are written by a thread of
    // their own).
    void flushScreenshots();
    void setBackground(std::uint32_t rgb) { background_ = rgb; }

    void present(Stage& stage, std::uint64_t frame) override;
    // Draws the stage now, and with capture returns the picture.
    void render(const Stage& stage);
    PixelImage capture(const Stage& stage);
    SdlRenderer& renderer() { return *sdl_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> sdl_;
    DisplayRenderer tree_;
    ScreenshotSeries screenshots_;
    std::uint32_t background_ = 0x000000;
};

}  // namespace vh
