/*
 * Streams PNG data between cairo surfaces and byte vectors through callbacks, and reads single
 * pixels back from a surface.
 */
#include "PngCodec.h"

#include <cstring>

namespace vhtools {

namespace {

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<Bytes*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

struct Reader {
    const Bytes* in;
    std::size_t at;
};

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<Reader*>(closure);
    // The offset never passes the size, so subtracting cannot wrap, and a truncated input ends as
    // a read error.
    if (r->in->size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r->in->data() + r->at, length);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

Bytes PngCodec::encode(cairo_surface_t* surface) {
    Bytes out;
    cairo_surface_flush(surface);
    // A failed write gives an empty vector rather than partial data.
    if (cairo_surface_write_to_png_stream(surface, appendBytes, &out) != CAIRO_STATUS_SUCCESS) out.clear();
    return out;
}

cairo_surface_t* PngCodec::decode(const Bytes& png, std::string* error) {
    Reader r{&png, 0};
    // Cairo returns an error surface instead of null, and that surface must be destroyed too. On
    // success the caller owns the result.
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readBytes, &r);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        if (error) *error = cairo_status_to_string(cairo_surface_status(s));
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

std::uint32_t Surface::pixel(int x, int y) const {
    cairo_surface_flush(s_);
    const unsigned char* row = cairo_image_surface_get_data(s_) + static_cast<std::size_t>(y) * cairo_image_surface_get_stride(s_);
    std::uint32_t v;
    std::memcpy(&v, row + 4 * x, 4);
    // RGB24 leaves the top byte undefined, so it is set to opaque.
    if (cairo_image_surface_get_format(s_) == CAIRO_FORMAT_RGB24) v |= 0xff000000u;
    return v;
}

}  // namespace vhtools
