/*
 * Lays a string out as glyph objects taken from a font clip, one child per character. setText
 * stores the string, has init prepare the font on first use, and calls layout, which asks
 * makeGlyph for each character and then shifts the finished line for its alignment. prepareFont
 * fills either myFont or fontSample_, depending on bitmapify, and makeGlyph reads the matching
 * one, so a change of bitmapify or fontClip takes effect when prepareFont next runs.
 */
#include "game/interfaceUtils/multiLang/CustomText.h"

#include <cmath>
#include <cstdio>

#include "game/SwcDefine.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Utf8.h"
#include "platform/symbols/ClassFactory.h"

namespace varnholt {

namespace {

// myFont points into this map: adding a font leaves the other entries of a std::map in place, so
// such pointers hold until clearFontsBank.
std::map<std::string, CustomText::Bank>& banks() {
    static std::map<std::string, CustomText::Bank> b;
    return b;
}

vh::Ref<vh::TimelineClip> makeFont(const std::string& name) {
    if (name.empty() || name == "none") return nullptr;
    vh::Ref<vh::DisplayObject> made = SwcDefine::create(name);
    auto clip = std::dynamic_pointer_cast<vh::TimelineClip>(made);
    if (made && !clip) std::fprintf(stderr, "text: \"%s\" is not a timeline clip; no font\n", name.c_str());
    return clip;
}

}  // namespace

void CustomText::registerClass() {
    vh::ClassFactory::registerClass(CLASS_NAME, [] { return vh::make<CustomText>(); });
}

const std::map<std::string, CustomText::Bank>& CustomText::fontsBank() { return banks(); }
void CustomText::clearFontsBank() { banks().clear(); }

CustomText::Glyph CustomText::bitmapize(vh::DisplayObject& object) {
    const vh::Rectangle r = object.getRect(&object);
    // Sizes are rounded up, and an empty frame still gets a bitmap of 1 by 1. Bounds from x -4.5
    // with width 9.2 give 10 pixels, with the drawing moved right by 4.5 so that it starts at 0.
    const int w = std::max(1, static_cast<int>(std::ceil(r.width)));
    const int h = std::max(1, static_cast<int>(std::ceil(r.height)));
    auto dt = std::make_shared<vh::PixelBuffer>(w, h, true, 0x00000000);
    vh::Matrix m;
    m.translate(-r.x, -r.y);
    m.scale(object.scaleX(), object.scaleY());
    dt->draw(object, m);
    return {dt, {r.x, r.y}};
}

void CustomText::prepareFont() {
    myFont = nullptr;
    clipClass.clear();
    fontSample_ = nullptr;
    if (bitmapify) {
        auto banked = banks().find(fontClip);
        if (banked == banks().end()) {
            vh::Ref<vh::TimelineClip> font = makeFont(fontClip);
            // A font that cannot be made is not banked, so the next prepareFont tries again.
            if (!font) return;
            Bank bank;
            for (int frame = 1; frame <= font->totalFrames(); ++frame) {
                font->stopAt(frame);
                std::string key = font->currentFrameLabel();
                // Keys are the characters makeGlyph looks up: "-0-" is stored as "0", and frame 3
                // without a label as "3". If two frames share a label, the later one wins.
                if (key == ZERO_LABEL) key = "0";
                if (key.empty()) key = std::to_string(frame);
                bank[key] = bitmapize(*font);
            }
            banked = banks().emplace(fontClip, std::move(bank)).first;
        }
        myFont = &banked->second;
    } else {
        fontSample_ = makeFont(fontClip);
        if (fontSample_) clipClass = fontClip;
    }
}

void CustomText::init() {
    if (inited) return;
    // Set before setText, which calls init again and must find it done.
    inited = true;
    prepareFont();
    if (!initialText.empty() && _text.empty()) setText(initialText);
}

void CustomText::changeFont(const std::string& name, bool relayout) {
    fontClip = FONT_PACKAGE + name;
    prepareFont();
    if (relayout) layout();
}

void CustomText::setText(const std::string& t) {
    // Stored before init, which would otherwise find no text and put initialText in its place.
    _text = t;
    init();
    layout();
}

// A label wins over the digit's position. "7" without a label needs at least 7 frames, and 0 means
// the font lacks the character.
int CustomText::frameOf(const vh::TimelineClip& font, const std::string& character) const {
    if (character == "0") return font.frameOfLabel(ZERO_LABEL);
    if (int labelled = font.frameOfLabel(character)) return labelled;
    if (character.size() == 1 && character[0] >= '1' && character[0] <= '9') {
        const int digit = character[0] - '0';
        return digit <= font.totalFrames() ? digit : 0;
    }
    return 0;
}

vh::Ref<vh::DisplayObject> CustomText::makeGlyph(const std::string& character) const {
    if (bitmapify) {
        if (!myFont) return nullptr;
        auto found = myFont->find(character);
        if (found == myFont->end()) return nullptr;
        auto bitmap = vh::make<vh::Bitmap>(found->second.dt);
        // pos puts the bitmap where the drawing lay around the clip's origin, so both modes line
        // up alike.
        bitmap->setX(found->second.pos.x);
        bitmap->setY(found->second.pos.y);
        return bitmap;
    }
    if (!fontSample_) return nullptr;
    const int frame = frameOf(*fontSample_, character);
    if (frame == 0) return nullptr;
    vh::Ref<vh::TimelineClip> glyph = makeFont(clipClass);
    if (!glyph) return nullptr;
    glyph->setName(character);
    glyph->stopAt(frame);
    return glyph;
}

void CustomText::layout() {
    removeChildren();
    double runningX = xOffset;
    std::size_t i = 0;
    while (i < _text.size()) {
        const std::size_t start = i;
        // Moves i past one whole UTF-8 character, so a skipped glyph cannot stall the loop.
        vh::utf8::next(_text, i);
        vh::Ref<vh::DisplayObject> glyph = makeGlyph(_text.substr(start, i - start));
        if (!glyph) continue;
        glyph->setX(glyph->x() + runningX);
        glyph->setY(glyph->y() + yOffset);
        // With spacing 3 and glyphs 10 wide, the characters start at 0, 13 and 26; a skipped one
        // takes no room.
        runningX += glyph->width() + spacing;
        addChild(glyph);
    }
    // The width spans the placed glyphs without the last spacing: 36 in that case, so "centered"
    // shifts by 18. xOffset is not part of it and still displaces the aligned line.
    const double w = width();
    double shift = 0;
    if (align == "centered")
        shift = w / 2;
    else if (align == "right")
        shift = w;
    if (shift == 0) return;
    for (int c = 0; c < numChildren(); ++c) {
        vh::Ref<vh::DisplayObject> glyph = getChildAt(c);
        glyph->setX(glyph->x() - shift);
    }
}

}  // namespace varnholt
