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
    // A series of screenshots: every `every`-th frame into outDir as frame-NNNNNN.png.
    // makeFolder reports a folder that cannot be made; saveIfDue reads and writes the
    // renderer's picture when the frame is one of the series.
    static void makeFolder(const std::string& outDir);
    static void saveIfDue(SDL_Renderer* renderer, int every, const std::string& outDir, std::uint64_t frame);
};

}  // namespace vh
