#pragma once

#include <SDL.h>

#include <string>

#include "platform/core/PixelImage.h"

namespace vh {

// Reading back what an SDL renderer drew, and writing it as a PNG file (cairo's writer,
// opaque RGB). The same pixels give the same file bytes.
class Screenshot {
public:
    // The renderer's whole output as straight ARGB.
    static PixelImage read(SDL_Renderer* renderer);
    // Returns false (with a line on stderr) when the file cannot be written.
    static bool writePng(const PixelImage& image, const std::string& path);
};

}  // namespace vh
