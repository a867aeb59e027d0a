/*
 * Checks the font symbols that ship with the game rather than made-up ones. The fixture loads
 * fonts.json from the source tree and installs a maker, so that CustomText builds its glyphs from
 * those symbols. One text with all the expected characters is then laid out per font and measured,
 * and the colours found in its glyphs are compared between the fonts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "game/SwcDefine.h"
#include "game/interfaceUtils/multiLang/CustomText.h"
#include "platform/display/TextField.h"
#include "platform/symbols/SymbolLibrary.h"

using namespace varnholt;

namespace {

// The game's own font clips, as assets/symbols/fonts.json draws them.
struct FontClips : ::testing::Test {
    vh::SymbolLibrary library;

    void SetUp() override {
        ASSERT_TRUE(library.loadFile(std::string(VARNHOLT_SOURCE_DIR) + "/assets/symbols/fonts.json").empty());
        SwcDefine::setMaker([this](const std::string& name) { return library.create(name); });
    }
    void TearDown() override { SwcDefine::setMaker(nullptr); }

    // The colours of the texts drawn on a glyph.
    static std::set<std::uint32_t> colours(vh::DisplayObject& glyph) {
        std::set<std::uint32_t> out;
        // Text fields may lie at any depth of a glyph, so the walk descends through each child
        // list; a set keeps each colour once.
        std::function<void(vh::DisplayObject&)> walk = [&](vh::DisplayObject& o) {
            if (auto* field = dynamic_cast<vh::TextField*>(&o)) out.insert(field->defaultTextFormat().color);
            if (auto* kids = o.childList())
                for (auto& k : *kids) walk(*k);
        };
        walk(glyph);
        return out;
    }
};

}  // namespace

TEST_F(FontClips, BothFontsHaveAFrameForEveryCharacterTheGameWrites) {
    std::set<std::uint32_t> seen;
    for (const char* font : {"it_font0", "it_font6"}) {
        SCOPED_TRACE(font);
        const std::string name = std::string("objects.") + font;
        ASSERT_TRUE(SwcDefine::has(name));
        auto clip = library.createClip(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->frameOfLabel("-0-"), 10);
        for (int d = 1; d <= 9; ++d) EXPECT_EQ(clip->frameOfLabel(std::to_string(d)), d);

        auto text = vh::make<CustomText>();
        text->changeFont(font);
        text->spacing = 0;
        text->align = "left";
        text->setText("+1234567890H");
        // A character without a frame would be skipped, so twelve children for twelve characters
        // means that none is missing.
        ASSERT_EQ(text->numChildren(), 12);
        double right = 0;
        for (int i = 0; i < text->numChildren(); ++i) {
            auto glyph = text->getChildAt(i);
            const vh::Rectangle r = glyph->getRect(text.get());
            EXPECT_GT(r.width, 4);
            // Without spacing a glyph may touch the one before but not overlap it; the tolerance
            // absorbs floating-point rounding.
            EXPECT_GE(r.x, right - 1e-9);
            right = r.x + r.width;
        }
        const auto c = colours(*text->getChildAt(1));
        EXPECT_EQ(c.size(), 2u) << "a glyph and its shadow";
        seen.insert(c.begin(), c.end());
    }
    // Two colours per font add up to four only if the fonts have none in common.
    EXPECT_EQ(seen.size(), 4u) << "the two fonts look different";
}
