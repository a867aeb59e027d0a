#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/app/EventSource.h"
#include "platform/app/Presenter.h"
#include "platform/backend/ScreenshotSeries.h"
#include "platform/render/DisplayRenderer.h"

namespace vh {

class FontLibrary;
class SdlRenderer;
class Stage;

// The game's window: draws the stage stretched to the window (x and y scaled apart), and
// turns SDL's events into the frame loop's: mouse and the first touch finger to pointer
// events in stage units, Escape and the device back key to the back key, other keys to
// key codes, typed text, focus and minimise to activate/deactivate, closing to quit.
class SdlWindow : public EventSource, public Presenter {
public:
    SdlWindow(const std::string& title, int width, int height, const FontLibrary* fonts,
              DisplayRenderer::Options options);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    void setBackground(std::uint32_t rgb) { background_ = rgb; }
    // Tells the stage the size it is shown at.
    void updateScreenSize(Stage& stage);
    // Also writes every `every`-th frame shown as <outDir>/frame-NNNNNN.png (0: none).
    void setScreenshots(int every, std::string outDir);
    // Waits until the screenshots taken so far are written (they are written by a thread of
    // their own).
    void flushScreenshots();

    void poll(Application& app, std::uint64_t frame) override;
    void present(Stage& stage, std::uint64_t frame) override;

private:
    bool toStage(double wx, double wy, double& sx, double& sy) const;
    static int keyCode(const SDL_Keysym& key);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> sdl_;
    DisplayRenderer tree_;
    std::string error_;
    std::uint32_t background_ = 0x000000;
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
    bool sizeChanged_ = true;
    ScreenshotSeries screenshots_;
};

}  // namespace vh
