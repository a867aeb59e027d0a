#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/TextMeasurer.h"

namespace vh {

class TextField;

// The game's one font (a CJK font: the player's texts are Chinese), opened by SDL_ttf at
// each pixel size on first use. Also the TextMeasurer that lays text fields out with the
// same metrics. Needs TTF_Init before use; game thread only.
class FontLibrary : public TextMeasurer {
public:
    // Finds the font: `overridePath` when it exists, else Debian's known path of WenQuanYi
    // Micro Hei, else fontconfig's answer for it. Empty when none exists.
    static std::string findFontFile(const std::string& overridePath);

    explicit FontLibrary(std::string fontFile);
    ~FontLibrary() override;
    bool ok() const { return ok_; }
    const std::string& fontFile() const { return file_; }

    // The font at a size in pixels (rounded, at least 1), plain or italic; null when the
    // file cannot be opened. Bold is drawn by renderField itself (see boldPixels).
    TTF_Font* font(double sizePx, bool italic) const;

    // How much wider bold strokes are than plain ones, in pixels: a tenth of the size. Bold
    // text is the plain glyphs widened by this much to the right, the fraction drawn as
    // partial cover, so the weight grows with the size without steps. (SDL_ttf's own bold
    // widens by whole pixels, rounded down: a 19-pixel label got half the weight of a
    // 20-pixel one.)
    static double boldPixels(double sizePx) { return sizePx / 10; }

    // Draws a text field's laid-out lines at `scale` device pixels per unit into a new
    // straight-alpha ARGB8888 surface of the field's box (null for an empty box). The
    // caller frees the surface.
    SDL_Surface* renderField(const TextField& field, double scale) const;
    // A digest of everything renderField(field, scale) reads (the box's size in pixels, the
    // format's size, style and colour, each line's text and place): two fields with equal
    // digests draw the same pixels, so their pictures can be one. Linear in the text.
    std::uint64_t fieldDigest(const TextField& field, double scale) const;

    double textWidth(std::string_view utf8, const TextFormat& format) const override;
    double lineHeight(const TextFormat& format) const override;

private:
    std::string file_;
    bool ok_ = false;
    mutable std::map<int, TTF_Font*> fonts_;
    mutable std::string scratch_;
};

}  // namespace vh
