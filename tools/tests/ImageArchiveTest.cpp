/*
 * Checks the finished image archive as a whole: its contents and names, transparency, colours, and
 * whether pictures that are stacked in the tower join smoothly. The archive is read and decoded
 * once before the first fixture test, and the decoded pictures are shared through static members.
 * Loading failures are only recorded there, so each fixture test first asserts that loading
 * worked. The picture comparisons rest on a few helpers that undo premultiplied alpha and then
 * measure mean colours or the distance between two rows of pixels.
 */
#include "lib/ImageCatalog.h"
#include "lib/PngCodec.h"
#include "lib/ZipArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using namespace vhtools;

namespace {

// Every key the game asks the archive for, with the size its pictures are drawn at
// (the back-wall pictures are 860 by 1200; side walls 1200 tall).
struct Expected {
    const char* name;
    int width, height;
};
// The length of this table is also the expected number of archive entries and catalogue items, so
// a new picture needs a line here.
const Expected kExpected[] = {
    {"startbg", 860, 1200},    {"lv1_bottom", 860, 1200}, {"lv1_repeat", 860, 1200}, {"lv1_top", 860, 1200},
    {"lv2_bottom", 860, 1200}, {"lv2_repeat", 860, 1200}, {"lv2_top", 860, 1200},    {"lv3_bottom", 860, 1200},
    {"lv3_bg", 860, 1200},     {"lv3_top", 860, 1200},    {"lv4_bg", 860, 1200},
    {"lv1_left", 176, 1200},   {"lv1_right", 124, 1200},  {"lv1_left0", 144, 1200},  {"lv1_right0", 164, 1200},
    {"lv1_left2", 176, 1200},  {"lv1_left3", 176, 1200},  {"lv1_left4", 176, 1200},  {"lv1_right2", 124, 1200},
    {"lv1_right3", 124, 1200}, {"lv1_right4", 124, 1200}, {"lv2_left", 124, 1200},   {"lv2_right", 96, 1200},
    {"pipe", 48, 240},         {"chain", 28, 280},        {"torch", 64, 128},        {"sparkle1", 32, 32},
    {"sparkle2", 56, 56},      {"crystal1", 96, 128},     {"crystal2", 112, 120},    {"crystal3", 72, 160},
    {"crystal4", 140, 110},    {"cloud", 200, 96},        {"star1", 16, 16},         {"star2", 24, 24},
    {"star3", 32, 32},         {"star4", 20, 20},         {"star5", 40, 40},         {"star6", 96, 32},
    {"huo1", 96, 96},          {"huo2", 96, 96},          {"huo3", 96, 96},          {"huo4", 96, 96},
    {"huo5", 96, 96},          {"huo6", 96, 96},
};

// Colour channels run from 0 to 255, while alpha runs from 0 to 1.
struct Rgba {
    double r, g, b, a;
};

// Cairo stores colours already multiplied by alpha, so they are divided by it to get the real
// colour back. A pixel 0x80400000 has alpha 128/255 and stored red 64, which gives a red of 127.5.
// Fully transparent pixels have no colour to recover and would divide by zero.
Rgba unpremultiply(std::uint32_t p) {
    const double a = (p >> 24) / 255.0;
    if (a == 0) return {0, 0, 0, 0};
    return {((p >> 16) & 0xff) / a, ((p >> 8) & 0xff) / a, (p & 0xff) / a, a};
}

// Perceived brightness. The weights add up to 1, so the result stays between 0 and 255.
double luma(const Rgba& c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

class ImageArchiveTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        loaded_ = ZipArchive::read(std::string(VARNHOLT_ASSETS_DIR) + "/images.zip", &entries_, &error);
        // Copied before the loop, because decoding reuses the same string for its own messages.
        loadError_ = error;
        for (const auto& e : entries_) {
            cairo_surface_t* s = PngCodec::decode(e.data, &error);
            // If two entries share a key, the later picture replaces the earlier one here; the
            // test of entry names reports such pairs.
            if (s) images_[ImageCatalog::keyOf(e.name)] = std::make_shared<Surface>(s);
            else undecodable_.push_back(e.name + ": " + error);
        }
    }
    static void TearDownTestSuite() {
        images_.clear();
        entries_.clear();
    }

    // An unknown key gives an empty surface instead of a failure, so callers can assert on the
    // result and name the missing picture.
    static const Surface& image(const std::string& key) {
        static Surface none;
        auto it = images_.find(key);
        return it == images_.end() ? none : *it->second;
    }

    // Mean colour of the opaque pixels of an image.
    static Rgba meanColour(const std::string& key) {
        const Surface& s = image(key);
        double r = 0, g = 0, b = 0, n = 0;
        // Looking at every second pixel in both directions reads a quarter of the picture, which
        // is enough for a mean.
        for (int y = 0; y < s.height(); y += 2)
            for (int x = 0; x < s.width(); x += 2) {
                const Rgba c = unpremultiply(s.pixel(x, y));
                // Soft edges and transparent parts are left out. Of the 255 alpha steps, 253 and
                // above pass.
                if (c.a < 0.99) continue;
                r += c.r, g += c.g, b += c.b, n += 1;
            }
        // A picture without opaque pixels gives zero for its colour and its alpha.
        return n > 0 ? Rgba{r / n, g / n, b / n, 1} : Rgba{0, 0, 0, 0};
    }

    // How far row `rowA` of `a` is from row `rowB` of `b`: mean absolute difference per
    // channel (0 to 255) over the row.
    static double rowDistance(const Surface& a, int rowA, const Surface& b, int rowB) {
        double sum = 0;
        for (int x = 0; x < a.width(); ++x) {
            const Rgba p = unpremultiply(a.pixel(x, rowA)), q = unpremultiply(b.pixel(x, rowB));
            // Alpha is scaled by 255 to weigh as much as the colours. Opaque pixels of 100, 100,
            // 100 and 106, 100, 97 are 3 apart; opaque black and full transparency are 255 apart.
            sum += (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b)) / 3 + 255 * std::abs(p.a - q.a);
        }
        return sum / a.width();
    }

    // The allowance for a seam: three times the median jump between neighbouring rows
    // inside the picture (most neighbouring rows are nearly equal; rows at mortar lines
    // and shape edges are not), and never less than 2 of 255.
    static double seamAllowance(const Surface& s) {
        std::vector<double> steps;
        // Samples stay 100 rows away from both ends, so the edges under test do not influence
        // their own allowance. A picture 1200 tall gives 28 samples. The picture must be taller
        // than 200 rows, or there would be no sample to take the median from.
        for (int y = 100; y < s.height() - 100; y += 37) steps.push_back(rowDistance(s, y, s, y + 1));
        // Only the middle element has to be in its sorted place, so a full sort is not needed.
        std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
        // A median step of 1.5 allows 4.5, while a median of 0.4 would allow 1.2 and is raised to
        // 2.
        return std::max(2.0, 3 * steps[steps.size() / 2]);
    }

    static inline bool loaded_ = false;
    static inline std::string loadError_;
    static inline std::vector<ZipEntry> entries_;
    static inline std::map<std::string, std::shared_ptr<Surface>> images_;
    static inline std::vector<std::string> undecodable_;
};

TEST_F(ImageArchiveTest, HoldsEveryImageTheGameAsksForAtItsSize) {
    ASSERT_TRUE(loaded_) << loadError_;
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(undecodable_.empty()) << undecodable_.front();
    for (const auto& e : kExpected) {
        const Surface& s = image(e.name);
        ASSERT_TRUE(s) << e.name << " is missing";
        EXPECT_EQ(s.width(), e.width) << e.name;
        EXPECT_EQ(s.height(), e.height) << e.name;
    }
    // The loop has already shown that the expected pictures exist; equal counts then rule out
    // extra ones.
    EXPECT_EQ(entries_.size(), std::size(kExpected)) << "the archive holds images nobody asks for";
    EXPECT_EQ(ImageCatalog::all().size(), std::size(kExpected));
}

TEST_F(ImageArchiveTest, EntriesAreNamedSoTheLoaderFindsThemUnderTheirKeys) {
    ASSERT_TRUE(loaded_) << loadError_;
    std::set<std::string> keys;
    for (const auto& e : entries_) {
        // The loader takes an entry as an image when its name contains ".png" or ".jpg".
        EXPECT_NE(e.name.find(".png"), std::string::npos) << e.name;
        // Inserting into the set reports false for a key that is already there.
        EXPECT_TRUE(keys.insert(ImageCatalog::keyOf(e.name)).second) << "two entries share the key of " << e.name;
        // A PNG file starts with an 8-byte signature whose second to fourth bytes spell PNG. The
        // size check keeps short data from being read past its end.
        EXPECT_EQ(e.data.size() > 8 ? std::string(e.data.begin() + 1, e.data.begin() + 4) : "", "PNG") << e.name;
    }
}

TEST(ImageCatalogKeys, KeyIsTheFileNameWithoutFolderAndExtension) {
    // Only the last extension is removed, so c.d.png keeps c.d, and a dot in a folder name does
    // not count as the start of an extension.
    const std::pair<const char*, const char*> cases[] = {
        {"images/tower/lv1_bottom.png", "lv1_bottom"}, {"a/b/c.d.png", "c.d"}, {"x.png", "x"},
        {"fire/huo3.png", "huo3"},                     {"noext", "noext"},     {"dir.v2/name", "name"},
    };
    for (auto [entry, key] : cases) EXPECT_EQ(ImageCatalog::keyOf(entry), key) << entry;
}

TEST_F(ImageArchiveTest, BackWallsAreOpaqueAndDecorationsAreCutOut) {
    ASSERT_TRUE(loaded_) << loadError_;
    for (const auto& spec : ImageCatalog::all()) {
        const Surface& s = image(spec.name);
        ASSERT_TRUE(s) << spec.name;
        if (spec.group == ImageGroup::BackWall) {
            // Opacity is sampled on a grid of every seventh pixel rather than tested everywhere.
            for (int y = 0; y < s.height(); y += 7)
                for (int x = 0; x < s.width(); x += 7) ASSERT_EQ(s.pixel(x, y) >> 24, 0xffu) << spec.name << " at " << x << "," << y;
        } else if (spec.group == ImageGroup::Decoration) {
            // A decoration is a shape on a transparent ground, not a filled square.
            EXPECT_EQ(s.pixel(0, 0) >> 24, 0u) << spec.name;
            EXPECT_EQ(s.pixel(s.width() - 1, 0) >> 24, 0u) << spec.name;
        }
    }
}

// Every pair of back-wall pictures that the scrolling back wall puts one above the other:
// the start, each section's picture repeated, and each hand-over to the next section.
TEST_F(ImageArchiveTest, StackedBackWallsMeetWithoutASeam) {
    ASSERT_TRUE(loaded_) << loadError_;
    // Pairs run from the foot of the tower upwards, the lower picture first. A picture paired with
    // itself must continue seamlessly when it repeats.
    const std::pair<const char*, const char*> stacked[] = {
        {"startbg", "lv1_bottom"},    {"lv1_bottom", "lv1_repeat"}, {"lv1_repeat", "lv1_repeat"},
        {"lv1_repeat", "lv1_top"},    {"lv1_top", "lv2_bottom"},    {"lv2_bottom", "lv2_repeat"},
        {"lv2_repeat", "lv2_repeat"}, {"lv2_repeat", "lv2_top"},    {"lv2_top", "lv3_bottom"},
        {"lv3_bottom", "lv3_bg"},     {"lv3_bg", "lv3_bg"},         {"lv3_bg", "lv3_top"},
        {"lv3_top", "lv4_bg"},        {"lv4_bg", "lv4_bg"},
    };
    for (auto [lower, upper] : stacked) {
        const Surface& lo = image(lower);
        const Surface& up = image(upper);
        ASSERT_TRUE(lo && up) << lower << " / " << upper;
        // Row 0 is the top of a picture, so the lower picture's first row touches the upper
        // picture's last one.
        const double seam = rowDistance(lo, 0, up, up.height() - 1);
        EXPECT_LE(seam, seamAllowance(lo)) << upper << " standing on " << lower;
    }
}

// Tries each ordered pair within a family, including a picture on itself, so a family of four
// means 16 combinations. Both orders matter, because a different pair of edges meets in each.
TEST_F(ImageArchiveTest, SideWallsStandOnAnyPictureOfTheirFamily) {
    ASSERT_TRUE(loaded_) << loadError_;
    for (const auto& family : ImageCatalog::sideWallFamilies())
        for (const auto& lower : family)
            for (const auto& upper : family) {
                const Surface& lo = image(lower);
                const Surface& up = image(upper);
                ASSERT_TRUE(lo && up) << lower << " / " << upper;
                // Checked with an assertion because rowDistance reads both rows over the same
                // width.
                ASSERT_EQ(lo.width(), up.width());
                EXPECT_LE(rowDistance(lo, 0, up, up.height() - 1), seamAllowance(lo))
                    << upper << " standing on " << lower;
            }
}

// The bounds are loose on purpose of the comparison: they test the relation between channels and
// the overall brightness, not exact colours, so small changes to the art still pass.
TEST_F(ImageArchiveTest, SectionsKeepTheirColours) {
    ASSERT_TRUE(loaded_) << loadError_;
    const Rgba dungeon = meanColour("lv1_repeat"), crystal = meanColour("lv2_repeat"), sky = meanColour("lv3_bg"),
               night = meanColour("lv4_bg");
    EXPECT_GE(dungeon.r, dungeon.b) << "dungeon stone is a warm grey";
    // The strongest and weakest channel must stay within 40 of each other, which keeps the stone
    // close to grey. A mean of 120, 110, 95 has a spread of 25 and passes.
    EXPECT_LT(std::max({dungeon.r, dungeon.g, dungeon.b}) - std::min({dungeon.r, dungeon.g, dungeon.b}), 40);
    EXPECT_GT(crystal.b, crystal.g + 20) << "crystal halls are violet";
    EXPECT_GT(crystal.r, crystal.g) << "crystal halls are violet";
    EXPECT_GT(sky.b, sky.r + 20) << "the open sky is pale blue";
    EXPECT_GT(luma(sky), 150);
    EXPECT_LT(luma(night), 60) << "the summit is night";
    EXPECT_GT(night.b, night.r);
}

TEST_F(ImageArchiveTest, SideWallsAreDarkerThanTheBackWallBehindThem) {
    ASSERT_TRUE(loaded_) << loadError_;
    const std::pair<const char*, const char*> sides[] = {
        {"lv1_left0", "lv1_repeat"},  {"lv1_right0", "lv1_repeat"}, {"lv1_left", "lv1_repeat"},
        {"lv1_left2", "lv1_repeat"},  {"lv1_left3", "lv1_repeat"},  {"lv1_left4", "lv1_repeat"},
        {"lv1_right", "lv1_repeat"},  {"lv1_right2", "lv1_repeat"}, {"lv1_right3", "lv1_repeat"},
        {"lv1_right4", "lv1_repeat"}, {"lv2_left", "lv2_repeat"},   {"lv2_right", "lv2_repeat"},
    };
    // The side wall must be more than 10 brightness steps darker. Its transparent parts do not
    // count, since the mean only uses opaque pixels.
    for (auto [side, back] : sides) EXPECT_LT(luma(meanColour(side)) + 10, luma(meanColour(back))) << side;
}

TEST_F(ImageArchiveTest, FirePicturesAreSixDifferentSteps) {
    ASSERT_TRUE(loaded_) << loadError_;
    for (int i = 1; i <= 6; ++i) {
        const Surface& a = image("huo" + std::to_string(i));
        // The steps form a ring: 1 is compared with 2, and 6 with 1 again, so the jump back to the
        // start is tested too.
        const Surface& b = image("huo" + std::to_string(i % 6 + 1));
        ASSERT_TRUE(a && b);
        double diff = 0;
        for (int y = 0; y < a.height(); ++y) diff += rowDistance(a, y, b, y);
        // The row distances are averaged over the height, so this is the mean difference across
        // the whole picture.
        EXPECT_GT(diff / a.height(), 2.0) << "huo" << i << " and the next step look the same";
        // Flames: orange to yellow, over a dark red body at the bottom.
        const Rgba body = unpremultiply(a.pixel(a.width() / 2, a.height() - 3));
        EXPECT_GT(body.r, 2 * body.g) << "huo" << i;
        EXPECT_LT(luma(body), 110) << "huo" << i;
    }
}

}  // namespace
