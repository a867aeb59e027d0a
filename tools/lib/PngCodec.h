#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vhtools {

using Bytes = std::vector<std::uint8_t>;

// PNG bytes to and from cairo image surfaces (through cairo's libpng reader and writer).
class PngCodec {
public:
    static Bytes encode(cairo_surface_t* surface);
    // A new ARGB32 surface, or nullptr (and a line in `error`) when the bytes are not a PNG.
    static cairo_surface_t* decode(const Bytes& png, std::string* error = nullptr);
};

// Owns a cairo surface.
class Surface {
public:
    explicit Surface(cairo_surface_t* s = nullptr) : s_(s) {}
    Surface(int w, int h) : s_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)) {}
    ~Surface() { if (s_) cairo_surface_destroy(s_); }
    Surface(Surface&& o) noexcept : s_(o.s_) { o.s_ = nullptr; }
    Surface& operator=(Surface&& o) noexcept { std::swap(s_, o.s_); return *this; }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    cairo_surface_t* get() const { return s_; }
    explicit operator bool() const { return s_ != nullptr; }
    int width() const { return cairo_image_surface_get_width(s_); }
    int height() const { return cairo_image_surface_get_height(s_); }
    // Premultiplied 0xAARRGGBB of one pixel (flushes pending drawing first).
    std::uint32_t pixel(int x, int y) const;

private:
    cairo_surface_t* s_;
};

}  // namespace vhtools
