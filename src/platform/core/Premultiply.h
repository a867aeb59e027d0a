#pragma once

#include <algorithm>
#include <cstdint>

namespace vh {

// Straight ARGB (0xAARRGGBB) to premultiplied: each colour times alpha / 255, rounded to
// nearest. A row at a time, free of branches per pixel so that the loops vectorise. Says
// the AND and the OR of the row's alphas (255 and anything: opaque; 0 and 0: blank).
struct AlphaSummary {
    std::uint32_t all = 0xFF;
    std::uint32_t any = 0;
    bool opaque() const { return all == 0xFF; }
    bool blank() const { return any == 0; }
};

inline AlphaSummary alphaOf(const std::uint32_t* argb, int n) {
    AlphaSummary s;
    for (int i = 0; i < n; ++i) {
        const std::uint32_t a = argb[i] >> 24;
        s.all &= a;
        s.any |= a;
    }
    return s;
}

inline std::uint32_t premultiplied(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    std::uint32_t rb = (p & 0xFF00FFu) * a + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    std::uint32_t g = (p & 0xFF00u) * a + 0x8000u;
    g = ((g + ((g >> 8) & 0xFF00u)) >> 8) & 0xFF00u;
    return a << 24 | rb | g;
}

// Writes n premultiplied pixels of `from` to `to`; an opaque row is only copied.
inline AlphaSummary premultiplyRow(const std::uint32_t* from, std::uint32_t* to, int n) {
    const AlphaSummary s = alphaOf(from, n);
    if (s.opaque()) {
        std::copy_n(from, n, to);
        return s;
    }
    for (int i = 0; i < n; ++i) to[i] = premultiplied(from[i]);
    return s;
}

}  // namespace vh
