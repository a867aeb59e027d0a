/*
 * Reads a renderer's output into a picture, encodes it as PNG in memory and writes the bytes to a
 * file. A failed read gives an empty picture, which writePng() turns down, so the two can be
 * chained unchecked. Read before presenting: SDL leaves the back buffer undefined afterwards.
 */
#include "platform/backend/Screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/archive/ImageCodec.h"

namespace vh {

PixelImage Screenshot::read(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    PixelImage img(w, h);
    if (img.empty()) return img;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, img.argb.data(), w * 4) != 0) {
        std::fprintf(stderr, "screenshot: cannot read the picture: %s\n", SDL_GetError());
        return PixelImage();
    }
    return img;
}

bool Screenshot::writePng(const PixelImage& image, const std::string& path) {
    if (image.empty()) return false;
    auto png = ImageCodec::encodePngQuick(image);
    if (!png) {
        std::fprintf(stderr, "screenshot: cannot encode %s: %s\n", path.c_str(), png.error().c_str());
        return false;
    }
    const Bytes& bytes = png.value();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool written = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Buffered bytes may reach the disk only at the close, so a full disk can first show here.
    if (f && std::fclose(f) != 0) written = false;
    if (!written) {
        std::fprintf(stderr, "screenshot: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

void Screenshot::makeFolder(const std::string& outDir) {
    if (outDir.empty()) return;
    std::error_code ec;
    // With an error code passed, a file system failure does not throw, and a folder that already
    // exists is no error.
    std::filesystem::create_directories(outDir, ec);
    if (ec) std::fprintf(stderr, "screenshot: cannot make %s: %s\n", outDir.c_str(), ec.message().c_str());
}

}  // namespace vh
