#pragma once

#include <memory>
#include <string>

namespace vh {

class FontLibrary;

// SDL and SDL_ttf for the length of a run, and the font (the given file, or the default
// when that is missing or is no font). In a window run SDL's video is
// started (it fails without a display); headless, only what offscreen drawing needs. Also
// installs the font's metrics as the TextMeasurer and the software BitmapRasterizer, and
// removes them again when it ends. One at a time, on the game thread.
class SdlContext {
public:
    SdlContext(bool headless, const std::string& fontOverride);
    ~SdlContext();
    SdlContext(const SdlContext&) = delete;
    SdlContext& operator=(const SdlContext&) = delete;

    // False when SDL (or, in a window run, its video) could not start; error() says why. A
    // window run whose display cannot be reached fails too, rather than take SDL's fallback
    // to a video driver without a screen (unless SDL_VIDEODRIVER names that driver).
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    bool headless() const { return headless_; }
    const std::shared_ptr<FontLibrary>& fonts() const { return fonts_; }

    // Whether a window can be opened here: a display is named in the environment.
    static bool displayAvailable();

private:
    static bool windowlessDriver();

    bool headless_;
    bool ok_ = false;
    bool ttf_ = false;
    std::string error_;
    std::shared_ptr<FontLibrary> fonts_;
};

}  // namespace vh
