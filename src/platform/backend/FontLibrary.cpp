/*
 * Opens one font file at the sizes asked for, measures text with it and draws whole text fields
 * into SDL surfaces. Measuring, line heights and drawing all get their TTF_Font from the cache
 * behind font(), and each has a fallback for the null it returns when the file cannot be opened.
 * Widths and drawing share the rule that bold adds boldPixels on the right, and fieldDigest shares
 * renderField's helpers for the box and the line places.
 */
#include "platform/backend/FontLibrary.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/display/TextField.h"

namespace vh {

namespace {

constexpr const char* DEBIAN_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";


// fc-match answers with the nearest font it has, even when the one asked for is not installed, so
// a path without a WenQuanYi name in it is turned down. The result is also empty when the command
// cannot be started.
std::string fcMatch() {
    // fc-match is a fixed command line without outside input.
    FILE* p = popen("fc-match -f '%{file}' 'WenQuanYi Micro Hei' 2>/dev/null", "r");
    if (!p) return {};
    char buf[1024];
    std::string out;
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
    if (out.find("wqy") == std::string::npos && out.find("WenQuanYi") == std::string::npos) return {};
    return out;
}

}  // namespace

std::string FontLibrary::findFontFile(const std::string& overridePath) {
    // With an error code, exists() returns false on trouble instead of throwing, so a path that
    // cannot be checked counts as missing.
    std::error_code ec;
    if (!overridePath.empty()) {
        if (std::filesystem::exists(overridePath, ec)) return overridePath;
        std::fprintf(stderr, "font: %s does not exist; looking for the default font\n", overridePath.c_str());
    }
    if (std::filesystem::exists(DEBIAN_FONT, ec)) return DEBIAN_FONT;
    std::string found = fcMatch();
    if (!found.empty() && std::filesystem::exists(found, ec)) return found;
    return {};
}

FontLibrary::FontLibrary(std::string fontFile) : file_(std::move(fontFile)) {
    // Opening size 16 tests the file; that font stays in the cache for later use.
    ok_ = !file_.empty() && font(16, false) != nullptr;
    if (!ok_) std::fprintf(stderr, "font: cannot open \"%s\"; texts will not be drawn\n", file_.c_str());
}

FontLibrary::~FontLibrary() {
    // Fonts must not be closed once SDL_ttf has been shut down, so its state is checked first.
    if (TTF_WasInit())
        for (auto& [key, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* FontLibrary::font(double sizePx, bool italic) const {
    int size = std::max(1, static_cast<int>(std::lround(sizePx)));
    size = std::min(size, 2048);
    // Size and style share one key without clashes: 16 plain is 32, 16 italic is 33.
    int key = size * 2 + (italic ? 1 : 0);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = file_.empty() ? nullptr : TTF_OpenFontIndex(file_.c_str(), size, 0);
    if (f) TTF_SetFontStyle(f, italic ? TTF_STYLE_ITALIC : TTF_STYLE_NORMAL);
    // A failure is cached too, so a size that could not be opened is not tried again. The cache
    // owns the fonts; callers must not close them.
    fonts_[key] = f;
    return f;
}

// Measures at the whole-pixel size that font() opens, then scales to the exact size. Bold adds its
// widening once for the whole text, because drawing widens the finished line, not each glyph.
double FontLibrary::textWidth(std::string_view utf8, const TextFormat& format) const {
    TTF_Font* f = font(format.size, format.italic);
    if (!f || utf8.empty()) return 0;
    // SDL_ttf needs a terminated string, which a string_view does not promise.
    scratch_.assign(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, scratch_.c_str(), &w, &h) != 0) return 0;
    int characters = 0;
    // Counts the bytes that do not continue a UTF-8 sequence (10xxxxxx), so a three-byte Chinese
    // character counts as one.
    for (unsigned char c : scratch_) characters += (c & 0xC0) != 0x80;
    // A size of 12.4 is measured at 12 and stretched by 12.4 / 12, about 1.033.
    const double sizeError = format.size / std::max(1.0, std::round(format.size));
    return w * sizeError + (format.bold ? boldPixels(format.size) : 0) + format.letterSpacing * characters;
}

double FontLibrary::lineHeight(const TextFormat& format) const {
    TTF_Font* f = font(format.size, format.italic);
    // Without a font the layout still gets a usable height: 24 for size 20.
    if (!f) return format.size * 1.2;
    double scale = format.size / std::max(1.0, std::round(format.size));
    return TTF_FontHeight(f) * scale;
}

namespace {

// The box and the line places as renderField draws them, shared with fieldDigest so that the
// digest can never miss what the picture depends on.
struct FieldBox {
    int w, h;
};
// Rounded up so that a partly covered last pixel still has room: 50.2 gives 51.
FieldBox fieldBox(const TextField& field, double scale) {
    return {static_cast<int>(std::ceil(field.width() * scale)), static_cast<int>(std::ceil(field.height() * scale))};
}
SDL_Point linePlace(const TextField::Line& line, double scale) {
    return {static_cast<int>(std::lround(line.x * scale)), static_cast<int>(std::lround(line.y * scale))};
}

// Puts a line's glyphs (straight-alpha ARGB8888, one colour) into `out` at `at`, widened by
// `widen` pixels to the right for bold: each pixel takes the highest cover of the glyph
// pixels up to `widen` to its left, the last, partial step weighted by its fraction.
void putGlyphs(const SDL_Surface& glyphs, SDL_Surface& out, SDL_Point at, double widen) {
    // A widening of 1.9 gives whole 1, part 0.9 and reach 2: a pixel then takes the highest of its
    // own cover, its left neighbour's, and 0.9 of the cover two to the left.
    const int whole = static_cast<int>(widen);
    const double part = widen - whole;
    const int reach = whole + (part > 0 ? 1 : 0);
    for (int y = 0; y < glyphs.h; ++y) {
        const int oy = at.y + y;
        if (oy < 0 || oy >= out.h) continue;
        const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyphs.pixels) + y * glyphs.pitch);
        auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out.pixels) + oy * out.pitch);
        // Runs past the glyphs' right edge by the reach, so that the last stroke is widened too.
        for (int x = 0; x < glyphs.w + reach; ++x) {
            const int ox = at.x + x;
            if (ox < 0 || ox >= out.w) continue;
            unsigned cover = 0;
            Uint32 rgb = 0;
            for (int j = 0; j <= reach; ++j) {
                const int sx = x - j;
                if (sx < 0 || sx >= glyphs.w) continue;
                unsigned a = src[sx] >> 24;
                if (j > whole) a = static_cast<unsigned>(std::lround(a * part));
                if (a > cover) {
                    cover = a;
                    rgb = src[sx] & 0xFFFFFFu;
                }
            }
            // Only a higher cover replaces what is there, so the clear margin of one line cannot
            // wipe out pixels of another.
            if (cover > (dst[ox] >> 24)) dst[ox] = cover << 24 | rgb;
        }
    }
}

}  // namespace

std::uint64_t FontLibrary::fieldDigest(const TextField& field, double scale) const {
    std::uint64_t h = 0xCBF29CE484222325ull;
    auto add = [&h](std::uint64_t v) {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h = (h ^ (h >> 31)) * 0xBF58476D1CE4E5B9ull;
    };
    const FieldBox box = fieldBox(field, scale);
    // The step through 32 unsigned bits keeps a negative number from spreading its sign over the
    // other half.
    add(static_cast<std::uint32_t>(box.w) | static_cast<std::uint64_t>(static_cast<std::uint32_t>(box.h)) << 32);
    const TextFormat& fmt = field.getTextFormat();
    std::uint64_t size;
    // The exact size goes in, not the rounded one: 16.1 and 16.4 open the same font, but their
    // bold widths are 1.61 and 1.64.
    const double px = fmt.size * scale;
    std::memcpy(&size, &px, sizeof size);
    add(size);
    add(fmt.color | static_cast<std::uint64_t>(fmt.bold) << 32 | static_cast<std::uint64_t>(fmt.italic) << 33 |
        static_cast<std::uint64_t>(field.caretShown()) << 34);
    for (const TextField::Line& line : field.lines()) {
        const SDL_Point at = linePlace(line, scale);
        add(static_cast<std::uint32_t>(at.x) | static_cast<std::uint64_t>(static_cast<std::uint32_t>(at.y)) << 32);
        // The length marks where each text ends, so its bytes cannot pass for the numbers of the
        // next line.
        add(line.text.size());
        for (unsigned char c : line.text) h = (h ^ c) * 0x100000001B3ull;
    }
    return h;
}

SDL_Surface* FontLibrary::renderField(const TextField& field, double scale) const {
    const auto [w, h] = fieldBox(field, scale);
    if (w <= 0 || h <= 0) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, 0);
    const TextFormat& fmt = field.getTextFormat();
    TTF_Font* f = font(fmt.size * scale, fmt.italic);
    // Without a font the caller still gets a transparent picture of the right size, with no caret
    // in it.
    if (!f) return out;
    SDL_Color color{Uint8((fmt.color >> 16) & 255), Uint8((fmt.color >> 8) & 255), Uint8(fmt.color & 255), 255};
    const double widen = fmt.bold ? boldPixels(fmt.size * scale) : 0;
    for (const TextField::Line& line : field.lines()) {
        // SDL_ttf treats text of zero width as an error.
        if (line.text.empty()) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.text.c_str(), color);
        if (!s) continue;
        if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
            SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
            // The rendered surface is already freed here, so a failed conversion costs just this
            // line.
            if (!(s = converted)) continue;
        }
        // Lines do not overlap: the glyph pixels go in as they are, alpha included.
        SDL_LockSurface(s);
        SDL_LockSurface(out);
        putGlyphs(*s, *out, linePlace(line, scale), widen);
        SDL_UnlockSurface(out);
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
    }
    if (field.caretShown()) {
        // A bar of the text's colour, one stage unit wide, over the height of a line.
        const Point at = field.caretPosition();
        SDL_Rect bar{static_cast<int>(std::lround(at.x * scale)), static_cast<int>(std::lround(at.y * scale)),
                     std::max(1, static_cast<int>(std::lround(scale))),
                     std::max(1, static_cast<int>(std::lround(field.caretHeight() * scale)))};
        // Keeps the caret at the end of a full line inside the picture: with w = 100 and a bar of
        // 2 it starts at 98 at the latest.
        bar.x = std::min(bar.x, w - bar.w);
        SDL_FillRect(out, &bar, 0xFF000000u | (fmt.color & 0xFFFFFFu));
    }
    return out;
}

}  // namespace vh
