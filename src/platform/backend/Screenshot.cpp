#include "platform/backend/Screenshot.h"

#include <cairo.h>

#include <cstdio>
#include <filesystem>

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
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height);
    cairo_surface_flush(s);
    auto* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < image.width; ++x) row[x] = image.at(x, y) | 0xFF000000u;
    }
    cairo_surface_mark_dirty(s);
    cairo_status_t status = cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "screenshot: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

void Screenshot::makeFolder(const std::string& outDir) {
    if (outDir.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) std::fprintf(stderr, "screenshot: cannot make %s: %s\n", outDir.c_str(), ec.message().c_str());
}

void Screenshot::saveIfDue(SDL_Renderer* renderer, int every, const std::string& outDir, std::uint64_t frame) {
    if (every <= 0 || frame % static_cast<std::uint64_t>(every) != 0) return;
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(frame));
    writePng(read(renderer), (std::filesystem::path(outDir) / name).string());
}

}  // namespace vh
