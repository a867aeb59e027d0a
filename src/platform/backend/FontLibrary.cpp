#include "platform/backend/FontLibrary.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/display/TextField.h"

namespace vh {

namespace {

constexpr const char* DEBIAN_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

int styleOf(bool bold, bool italic) { return (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0); }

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
    ok_ = !file_.empty() && font(16, false, false) != nullptr;
    if (!ok_) std::fprintf(stderr, "font: cannot open \"%s\"; texts will not be drawn\n", file_.c_str());
}

FontLibrary::~FontLibrary() {
    if (TTF_WasInit())
        for (auto& [key, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* FontLibrary::font(double sizePx, bool bold, bool italic) const {
    int size = std::max(1, static_cast<int>(std::lround(sizePx)));
    size = std::min(size, 2048);
    int key = size * 4 + styleOf(bold, italic);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = file_.empty() ? nullptr : TTF_OpenFontIndex(file_.c_str(), size, 0);
    if (f) TTF_SetFontStyle(f, styleOf(bold, italic));
    fonts_[key] = f;
    return f;
}

double FontLibrary::textWidth(std::string_view utf8, const TextFormat& format) const {
    TTF_Font* f = font(format.size, format.bold, format.italic);
    if (!f || utf8.empty()) return 0;
    scratch_.assign(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, scratch_.c_str(), &w, &h) != 0) return 0;
    int characters = 0;
    for (unsigned char c : scratch_) characters += (c & 0xC0) != 0x80;
    const double sizeError = format.size / std::max(1.0, std::round(format.size));
    return w * sizeError + format.letterSpacing * characters;
}

double FontLibrary::lineHeight(const TextFormat& format) const {
    TTF_Font* f = font(format.size, format.bold, format.italic);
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
FieldBox fieldBox(const TextField& field, double scale) {
    return {static_cast<int>(std::ceil(field.width() * scale)), static_cast<int>(std::ceil(field.height() * scale))};
}
SDL_Point linePlace(const TextField::Line& line, double scale) {
    return {static_cast<int>(std::lround(line.x * scale)), static_cast<int>(std::lround(line.y * scale))};
}

}  // namespace

std::uint64_t FontLibrary::fieldDigest(const TextField& field, double scale) const {
    std::uint64_t h = 0xCBF29CE484222325ull;
    auto add = [&h](std::uint64_t v) {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h = (h ^ (h >> 31)) * 0xBF58476D1CE4E5B9ull;
    };
    const FieldBox box = fieldBox(field, scale);
    add(static_cast<std::uint32_t>(box.w) | static_cast<std::uint64_t>(static_cast<std::uint32_t>(box.h)) << 32);
    const TextFormat& fmt = field.getTextFormat();
    std::uint64_t size;
    const double px = fmt.size * scale;
    std::memcpy(&size, &px, sizeof size);
    add(size);
    add(fmt.color | static_cast<std::uint64_t>(fmt.bold) << 32 | static_cast<std::uint64_t>(fmt.italic) << 33);
    for (const TextField::Line& line : field.lines()) {
        const SDL_Point at = linePlace(line, scale);
        add(static_cast<std::uint32_t>(at.x) | static_cast<std::uint64_t>(static_cast<std::uint32_t>(at.y)) << 32);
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
    TTF_Font* f = font(fmt.size * scale, fmt.bold, fmt.italic);
    if (!f) return out;
    SDL_Color color{Uint8((fmt.color >> 16) & 255), Uint8((fmt.color >> 8) & 255), Uint8(fmt.color & 255), 255};
    for (const TextField::Line& line : field.lines()) {
        if (line.text.empty()) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.text.c_str(), color);
        if (!s) continue;
        const SDL_Point at = linePlace(line, scale);
        SDL_Rect dst{at.x, at.y, s->w, s->h};
        // Lines do not overlap: copy the glyph pixels as they are, alpha included.
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(s, nullptr, out, &dst);
        SDL_FreeSurface(s);
    }
    return out;
}

}  // namespace vh
