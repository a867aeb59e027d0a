#pragma once

#include <map>
#include <string>

#include "platform/core/Ref.h"
#include "platform/display/PixelBuffer.h"
#include "platform/geom/Point.h"
#include "platform/timeline/TimelineClip.h"

namespace varnholt {

// A short line of text (gold and speed gains, the bomb-combo count) drawn in a drawn font: a
// font is a timeline clip with one frame per character. Frames 1 to 9 carry the digits 1 to
// 9, the digit 0 sits on the frame labelled "-0-", and every other character on a frame
// labelled with that character.
//
// Clip mode places a new font clip per character, stopped on the character's frame. Bitmap
// mode (`bitmapify`) draws every frame of a font once into bitmaps kept for the
// application's life in a bank shared by every text, and places bitmaps.
//
// Characters follow each other `spacing` units apart from `xOffset`, every one moved down by
// `yOffset`; the line is then centred on the origin ("centered"), ends at it ("right"), or
// stays where it is (anything else). A character the font has no frame for is skipped; a text
// whose font cannot be found (or is still "none") draws nothing.
//
// Every text change rebuilds all glyphs: in clip mode one font clip per character, in bitmap
// mode one bitmap per character. Game thread only.
class CustomText : public vh::TimelineClip {
public:
    struct Glyph {
        vh::Ref<vh::PixelBuffer> dt;
        vh::Point pos;
    };
    using Bank = std::map<std::string, Glyph>;

    static constexpr const char* CLASS_NAME = "CustomText";
    static constexpr const char* FONT_PACKAGE = "objects.";
    static constexpr const char* ZERO_LABEL = "-0-";

    // Lets drawn symbols use "CustomText" as a base; call before the symbols are loaded.
    static void registerClass();

    std::string fontClip = "none";
    double spacing = 3;
    std::string align = "centered";
    bool bitmapify = false;
    std::string initialText;
    double xOffset = 0;
    double yOffset = 0;

    const std::string& text() const { return _text; }
    void setText(const std::string& t);

    // Uses the font "objects." + name; with `relayout`, lays the current text out in it at
    // once, otherwise the glyphs on screen stay until the next text.
    void changeFont(const std::string& name, bool relayout = false);
    // Prepares the text once: the font, then `initialText` if no text was set.
    void init();

    // The object's bounds in its own coordinates without strokes, drawn into a transparent
    // bitmap of that size (scaled by the object's own scale); `pos` is the bounds' top left.
    static Glyph bitmapize(vh::DisplayObject& object);

    // Banks of the fonts used in bitmap mode, by font class name (tests).
    static const std::map<std::string, Bank>& fontsBank();
    static void clearFontsBank();

private:
    void prepareFont();
    vh::Ref<vh::DisplayObject> makeGlyph(const std::string& character) const;
    int frameOf(const vh::TimelineClip& font, const std::string& character) const;
    void layout();

    std::string _text;
    bool inited = false;
    // Clip mode: the font class, and one instance of it that tells its frames.
    std::string clipClass;
    vh::Ref<vh::TimelineClip> fontSample_;
    // Bitmap mode: the font's bank, null without a font.
    const Bank* myFont = nullptr;
};

}  // namespace varnholt
