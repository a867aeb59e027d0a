#include "platform/backend/SdlContext.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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

bool SdlContext::windowlessDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)) return false;
    // Asked for by name (as the tests do): that is what was wanted.
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    return !(wanted && std::strcmp(wanted, driver) == 0);
}

SdlContext::SdlContext(bool headless, const std::string& fontOverride) : headless_(headless) {
    const Uint32 systems = headless ? 0 : SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    if (SDL_Init(systems) != 0) {
        error_ = SDL_GetError();
        return;
    }
    if (!headless && windowlessDriver()) {
        // SDL falls back to a driver without a screen when the named display cannot be
        // reached: a window there would run unseen.
        error_ = std::string("no display could be reached; SDL chose its \"") + SDL_GetCurrentVideoDriver() +
                 "\" driver";
        SDL_Quit();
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
    if (!fonts_->ok() && !fontOverride.empty()) {
        // A file that is there but is no font: the default still draws the texts.
        std::string fallback = FontLibrary::findFontFile("");
        if (!fallback.empty() && fallback != fonts_->fontFile()) {
            std::fprintf(stderr, "font: using %s instead\n", fallback.c_str());
            fonts_ = std::make_shared<FontLibrary>(fallback);
        }
    }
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
