#include <gtest/gtest.h>

#include <cmath>

#include "platform/backend/FontLibrary.h"
#include "platform/backend/SdlContext.h"
#include "platform/display/TextField.h"

using namespace vh;

namespace {

// The ink across the middle row of a drawn "|", in pixels of full cover.
double barWidth(const FontLibrary& fonts, double size, bool bold) {
    auto field = make<TextField>();
    TextFormat f;
    f.size = size;
    f.color = 0xFFFFFF;
    f.bold = bold;
    field->setDefaultTextFormat(f);
    field->setAutoSize(TextFieldAutoSize::left);
    field->setText("|");
    SDL_Surface* s = fonts.renderField(*field, 1);
    if (!s) return -1;
    SDL_LockSurface(s);
    double ink = 0;
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + (s->h / 2) * s->pitch);
    for (int x = 0; x < s->w; ++x) ink += (row[x] >> 24) / 255.0;
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return ink;
}

}  // namespace

// Bold strokes are a tenth of the size wider than plain ones at every size: a 19-pixel
// label is as bold as a 20-pixel one, not half as bold.
TEST(FontLibrary, BoldWidensStrokesInProportionToTheSize) {
    SdlContext sdl{true, ""};
    ASSERT_TRUE(sdl.ok()) << sdl.error();
    const FontLibrary& fonts = *sdl.fonts();
    ASSERT_TRUE(fonts.ok());
    auto extra = [&](double size) { return barWidth(fonts, size, true) - barWidth(fonts, size, false); };
    for (double size : {12.0, 19.0, 20.0, 28.0})
        EXPECT_NEAR(extra(size), FontLibrary::boldPixels(size), 0.35) << "size " << size;
    EXPECT_GT(extra(19), 0.85 * extra(20));
    // Layout measures what is drawn: the bold text is wider by the same amount.
    TextFormat plain;
    plain.size = 19;
    TextFormat bold = plain;
    bold.bold = true;
    EXPECT_NEAR(fonts.textWidth("开始", bold) - fonts.textWidth("开始", plain), FontLibrary::boldPixels(19), 1e-9);
}

// The caret is part of the field's picture while it is shown, and of its digest.
TEST(FontLibrary, TheCaretIsDrawnWhileShown) {
    SdlContext sdl{true, ""};
    ASSERT_TRUE(sdl.ok()) << sdl.error();
    const FontLibrary& fonts = *sdl.fonts();
    auto field = make<TextField>();
    field->setType(TextFieldType::input);
    field->setBoxSize(100, 30);
    auto ink = [&] {
        SDL_Surface* s = fonts.renderField(*field, 2);
        long sum = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                sum += reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] >> 24;
        SDL_FreeSurface(s);
        return sum;
    };
    const std::uint64_t hidden = fonts.fieldDigest(*field, 2);
    EXPECT_EQ(ink(), 0);
    field->setCaretShown(true);
    EXPECT_GT(ink(), 0);
    EXPECT_NE(fonts.fieldDigest(*field, 2), hidden);
}
