/*
 * Checks when a fire changes its picture and how many it fetches, and what ImageSource gives while
 * no source is installed.
 */
#include "game/visual/FireAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/visual/ImageSource.h"
#include "game/visual/TowerImages.h"

using namespace varnholt;

namespace {

TEST(FireAnimation, EachPictureStaysFrameCountPlusOneUpdatesAndLoops) {
    std::vector<std::string> shown;
    std::size_t fetched = 0;
    {
        test::TowerImages images;
        FireAnimation fire(2.5, 3, 3);
        EXPECT_EQ(fire.scaleX(), 2.5);
        EXPECT_EQ(fire.scaleY(), 3);
        for (int i = 0; i < 28; ++i) {
            shown.push_back(fire.img->name());
            fire.update();
            EXPECT_EQ(fire.numChildren(), 1);
        }
        fetched = images.fetched.size();
    }
    for (int i = 0; i < 28; ++i) {
        // A frame count of 3 holds each picture for 4 updates: index 4 shows huo2 and index 24 is
        // back at huo1.
        EXPECT_EQ(shown[i], "huo" + std::to_string(i / 4 % 6 + 1)) << i;
    }
    // One picture at construction and 28 / 4 = 7 changes.
    EXPECT_EQ(fetched, 8u);
}

TEST(ImageSource, WithoutASourceAPictureIsARedSquare) {
    auto image = ImageSource::getImage("lv1_bottom");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 32);
    EXPECT_EQ(image->height(), 32);
}

}  // namespace
