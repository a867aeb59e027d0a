#include "platform/backend/SdlContext.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>

#include "platform/backend/FontLibrary.h"
#include "platform/backend/SoftwareRasterizer.h"
#include "platform/display/BitmapRasterizer.h"
#include "platform/display/TextMeasurer.h"

namespace vh {

bool SdlContext::displayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

SdlContext::SdlContext(bool headless, const std::string& fontOverride) : headless_(headless) {
    const Uint32 systems = headless ? 0 : SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    if (SDL_Init(systems) != 0) {
        error_ = SDL_GetError();
        return;
    }
    if (TTF_Init() != 0) {
        error_ = TTF_GetError();
        SDL_Quit();
        return;
    }
    ttf_ = true;
    ok_ = true;
    fonts_ = std::make_shared<FontLibrary>(FontLibrary::findFontFile(fontOverride));
    if (fonts_->ok()) TextMeasurer::install(fonts_);
    BitmapRasterizer::install(std::make_shared<SoftwareRasterizer>(fonts_));
}

SdlContext::~SdlContext() {
    if (!ok_) return;
    BitmapRasterizer::install(nullptr);
    TextMeasurer::install(nullptr);
    fonts_.reset();
    if (ttf_) TTF_Quit();
    SDL_Quit();
}

}  // namespace vh
