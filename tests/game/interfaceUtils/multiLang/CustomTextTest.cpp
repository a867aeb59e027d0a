/*
 * Checks how a line of text is laid out from the frames of a font symbol: glyph positions, widths,
 * alignment, spacing, font changes and the bitmap bank that texts of one font share. A generated
 * JSON font is loaded into a symbol library, and the maker installed by the fixture hands its
 * symbols to the texts by name. The layout fields are set first; setText or init then builds the
 * glyphs. The maker and the bank are static, so the fixture resets both around each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/SwcDefine.h"
#include "game/interfaceUtils/multiLang/CustomText.h"
#include "platform/display/Bitmap.h"
#include "platform/symbols/SymbolLibrary.h"

using namespace varnholt;
using vh::Ref;

namespace {

// Two fonts of plain boxes so that widths are exact: in "it_font0" a digit is 10 units wide,
// "+" 8 and "H" 12; in "it_font6" every glyph is 20 wide. Glyphs stand on -10..10 in y.
std::string fontFile() {
    // Returns two JSON pieces, the symbol and its box drawings, because they belong in separate
    // sections of the file. Frames 1 to 9 are the digits by number, frame 10 is "0" under the
    // label "-0-", and 11 and 12 are "+" and "H".
    auto font = [](const std::string& name, int digit, int plus, int h) {
        auto box = [](int w) { return "[{\"rect\": [0, -10, " + std::to_string(w) + ", 20], \"fill\": \"#ffffff\"}]"; };
        std::string s = "\"" + name + "\": {\"frames\": 12, \"labels\": {\"-0-\": 10, \"+\": 11, \"H\": 12}, \"children\": [";
        for (int f = 1; f <= 12; ++f) {
            const int w = f <= 10 ? digit : f == 11 ? plus : h;
            s += (f > 1 ? ", " : "") + std::string("{\"name\": \"g\", \"draw\": \"") + name + ".w" + std::to_string(w) +
                 "\", \"frames\": [" + std::to_string(f) + ", " + std::to_string(f) + "]}";
        }
        s += "]}";
        std::string drawings;
        // Drawings are keyed by width. In "it_font6" all three widths are 20, so the same key is
        // written three times with the same box.
        for (int w : {digit, plus, h})
            drawings += ",\"" + name + ".w" + std::to_string(w) + "\": " + box(w);
        return std::make_pair(s, drawings);
    };
    auto [f0, d0] = font("objects.it_font0", 10, 8, 12);
    auto [f6, d6] = font("objects.it_font6", 20, 20, 20);
    // Each drawing piece starts with a comma, so the joined string drops its first character to
    // form a valid list.
    return "{\"drawings\": {" + (d0 + d6).substr(1) + "}, \"symbols\": {" + f0 + ", " + f6 + "}}";
}

struct TextTest : ::testing::Test {
    vh::SymbolLibrary library;
    int fontsMade = 0;

    void SetUp() override {
        ASSERT_TRUE(library.loadString(fontFile(), "fonts-test.json").empty());
        SwcDefine::setMaker([this](const std::string& name) {
            // Counts how often a font symbol is really created, which shows whether a text took
            // its glyphs from the bank instead.
            ++fontsMade;
            return library.create(name);
        });
        // A bank left by an earlier test would spare the creation that fontsMade is meant to
        // count.
        CustomText::clearFontsBank();
    }
    void TearDown() override {
        // The maker captures this fixture, so it must be removed before the fixture and its
        // library go.
        SwcDefine::setMaker(nullptr);
        CustomText::clearFontsBank();
    }

    Ref<CustomText> text(const std::string& font, double spacing, const std::string& align, bool bitmaps = false) {
        auto t = vh::make<CustomText>();
        t->fontClip = "objects." + font;
        t->spacing = spacing;
        t->align = align;
        t->bitmapify = bitmaps;
        return t;
    }
    // The left edges of the glyphs in the text's coordinates.
    static std::vector<double> lefts(CustomText& t) {
        std::vector<double> out;
        for (int i = 0; i < t.numChildren(); ++i) out.push_back(t.getChildAt(i)->getRect(&t).x);
        return out;
    }
};

}  // namespace

TEST_F(TextTest, GlyphsStandOnTheirCharactersFramesAndTheLineIsCentred) {
    auto t = text("it_font0", 0, "centered");
    t->setText("+250");
    ASSERT_EQ(t->numChildren(), 4);
    const char* names[] = {"+", "2", "5", "0"};
    const int frames[] = {11, 2, 5, 10};
    for (int i = 0; i < 4; ++i) {
        auto glyph = std::dynamic_pointer_cast<vh::TimelineClip>(t->getChildAt(i));
        ASSERT_TRUE(glyph);
        EXPECT_EQ(glyph->name(), names[i]);
        EXPECT_EQ(glyph->currentFrame(), frames[i]);
        EXPECT_FALSE(glyph->isPlaying());
    }
    // 8 + 3 x 10 = 38 wide, so the line starts at -19 and each glyph stands at the right edge of
    // the one before: -19 + 8 = -11, then -1 and 9.
    EXPECT_EQ(lefts(*t), (std::vector<double>{-19, -11, -1, 9}));
    EXPECT_DOUBLE_EQ(t->width(), 38);
}

TEST_F(TextTest, WidthsAndAlignments) {
    struct Case {
        double spacing;
        const char* align;
        double xOffset;
        double firstLeft;
        double width;
    };
    // Spacing stands between glyphs only, not after the last: four glyphs at spacing 2 give 38 + 3
    // x 2 = 44.
    const Case cases[] = {
        {0, "centered", 0, -19, 38},
        {3, "centered", 0, -23.5, 47},  // three gaps more
        {0, "right", 0, -38, 38},       // ends at the origin
        {3, "right", 0, -47, 47},
        {0, "left", 5, 5, 38},          // any other value starts at xOffset
        {2, "top", 0, 0, 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.align) + " spacing " + std::to_string(c.spacing));
        auto t = text("it_font0", c.spacing, c.align);
        t->xOffset = c.xOffset;
        t->setText("+250");
        ASSERT_EQ(t->numChildren(), 4);
        EXPECT_DOUBLE_EQ(lefts(*t).front(), c.firstLeft);
        EXPECT_DOUBLE_EQ(t->width(), c.width);
    }
}

TEST_F(TextTest, OffsetsMoveEveryGlyphAndTheTextKeepsItsOwnScaleInTheAlignment) {
    auto t = text("it_font0", 0, "left");
    t->yOffset = 7;
    t->setText("H12");
    // The boxes' top of -10 moves down by yOffset: -10 + 7 = -3.
    for (int i = 0; i < t->numChildren(); ++i) EXPECT_DOUBLE_EQ(t->getChildAt(i)->getRect(t.get()).y, -3);

    auto scaled = text("it_font0", 0, "right");
    scaled->setScaleX(2);
    // Two digits are 20 wide in the text's own units, so starting at -40 the line ends at -20 and
    // not at the origin.
    scaled->setText("12");
    // The line's width as its parent sees it (40) is taken off glyphs in the text's own units.
    EXPECT_EQ(lefts(*scaled), (std::vector<double>{-40, -30}));
}

TEST_F(TextTest, EmptyTextsUnknownCharactersAndMissingFontsDrawWhatTheyCan) {
    auto t = text("it_font0", 0, "left");
    t->setText("");
    EXPECT_EQ(t->numChildren(), 0);
    // The font has no "x": it is skipped without leaving a gap, so "5" starts at 8 + 10 = 18.
    t->setText("+2x5");
    EXPECT_EQ(t->numChildren(), 3);
    EXPECT_EQ(lefts(*t), (std::vector<double>{0, 8, 18}));

    for (bool bitmaps : {false, true}) {
        auto none = vh::make<CustomText>();
        none->bitmapify = bitmaps;
        none->setText("123");
        EXPECT_EQ(none->numChildren(), 0);

        testing::internal::CaptureStderr();
        auto unknown = text("it_font99", 0, "centered", bitmaps);
        unknown->setText("123");
        unknown->setText("45");
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(unknown->numChildren(), 0);
        EXPECT_NE(err.find("it_font99"), std::string::npos);
        // Both searches find the same place only if the name was written once, although two texts
        // were set.
        EXPECT_EQ(err.find("it_font99"), err.rfind("it_font99")) << "one line per preparation";
    }
}

TEST_F(TextTest, BitmapTextsShareOneBankPerFont) {
    auto a = text("it_font0", 0, "centered", true);
    a->setText("+250");
    EXPECT_EQ(fontsMade, 1);
    auto b = text("it_font0", 3, "right", true);
    b->setText("H90");
    EXPECT_EQ(fontsMade, 1);
    ASSERT_EQ(CustomText::fontsBank().size(), 1u);
    const CustomText::Bank& bank = CustomText::fontsBank().at("objects.it_font0");
    // Frames 1 to 9 by number, "-0-" as "0", labels as themselves.
    for (const char* key : {"1", "5", "9", "0", "+", "H"}) EXPECT_TRUE(bank.count(key)) << key;
    EXPECT_EQ(bank.at("H").dt->width(), 12);
    // The position kept with each bitmap is the drawing's offset from its origin; it lets bitmap
    // glyphs stand exactly where the frames would.
    EXPECT_DOUBLE_EQ(bank.at("H").pos.y, -10);

    ASSERT_EQ(a->numChildren(), 4);
    EXPECT_TRUE(std::dynamic_pointer_cast<vh::Bitmap>(a->getChildAt(0)));
    EXPECT_EQ(lefts(*a), (std::vector<double>{-19, -11, -1, 9}));
    // 12 + 10 + 10 and two gaps of 3 make 38. Each glyph then starts a width and a gap further on:
    // -38 + 15 = -23, -23 + 13 = -10.
    EXPECT_EQ(lefts(*b), (std::vector<double>{-38, -23, -10}));
    EXPECT_EQ(a->getChildAt(3)->getRect(a.get()).y, -10);
}

TEST_F(TextTest, ChangingTheFontKeepsTheGlyphsUntilTheNextTextUnlessAskedToRelayout) {
    auto t = text("it_font0", 0, "left");
    t->setText("12");
    t->changeFont("it_font6");
    EXPECT_EQ(t->fontClip, "objects.it_font6");
    // Still the two old glyphs of 10. Setting the same string again is not skipped: it lays out
    // two glyphs of 20.
    EXPECT_DOUBLE_EQ(t->width(), 20);
    t->setText("12");
    EXPECT_DOUBLE_EQ(t->width(), 40);
    t->changeFont("it_font0", true);
    EXPECT_DOUBLE_EQ(t->width(), 20);
    EXPECT_EQ(t->text(), "12");
}

TEST_F(TextTest, TheInitialTextShowsWhenNoTextWasSet) {
    auto shown = text("it_font0", 0, "left");
    shown->initialText = "+1";
    shown->init();
    EXPECT_EQ(shown->text(), "+1");
    EXPECT_EQ(shown->numChildren(), 2);
    // A second init must not add the glyphs again.
    shown->init();
    EXPECT_EQ(shown->numChildren(), 2);

    auto replaced = text("it_font0", 0, "left");
    replaced->initialText = "+1";
    // Without init the initial text is never laid out, so "9" stands alone.
    replaced->setText("9");
    EXPECT_EQ(replaced->text(), "9");
    EXPECT_EQ(replaced->numChildren(), 1);
}
