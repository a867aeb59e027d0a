#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/core/PixelImage.h"

namespace vh {

// Reading back what an SDL renderer drew, and writing it as a PNG file (opaque RGB, written
// for speed: a few ms for a full screen). The same pixels give the same file bytes.
class Screenshot {
public:
    // The renderer's whole output as straight ARGB.
    static PixelImage read(SDL_Renderer* renderer);
    // Returns false (with a line on stderr) when the file cannot be written.
    static bool writePng(const PixelImage& image, const std::string& path);
    // Makes the folder of a series of screenshots (see ScreenshotSeries), reporting one that
    // cannot be made.
    static void makeFolder(const std::string& outDir);
};

}  // namespace vh
