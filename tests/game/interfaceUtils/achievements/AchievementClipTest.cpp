/*
 * Checks the list entry that shows one achievement: its texts, percentage, picture and dimming,
 * and how it gets its record. An entry is either given a record through update() or registers a
 * tag in init(), after which showAllAchievements() hands it the record with that key. It keeps the
 * record by reference, so changes to the shared record appear at the next update().
 */
#include <gtest/gtest.h>

#include "game/interfaceUtils/achievements/AchievementClip.h"
#include "game/support/PopupWidgetsFixture.h"

using namespace varnholt;
using namespace varnholt::test;

namespace {

using AchievementEntry = PopupWidgets;

TEST_F(AchievementEntry, ProgressThreeOfTwelveShowsThreeTwelveAndTwentyFive) {
    auto entry = place<AchievementClip>("w.achievementClip");
    auto record = AchievementsManager::achievements.at("3");
    record->total = 12;
    record->advancement = 3;
    // The picture falls back to the key only without an icon name, so the record must start
    // without one.
    ASSERT_TRUE(record->iconName.empty());
    entry->update(record);
    EXPECT_EQ(text(*entry, "advancement"), "3");
    EXPECT_EQ(text(*entry, "total"), "12");
    EXPECT_EQ(text(*entry, "percent"), "25");
    EXPECT_EQ(text(*entry, "title"), record->name.value_or("?"));
    EXPECT_EQ(text(*entry, "description"), record->description.value_or(""));
    EXPECT_EQ(pictureLabel(*entry), "3") << "no icon name: the frame labelled with its key";
    EXPECT_DOUBLE_EQ(entry->alpha(), 0.5);

    // Changes the record the entry already holds; update() without an argument then reads the new
    // values, and the achieved goal is drawn at full opacity.
    record->advancement = 12;
    record->achieved = true;
    entry->update();
    EXPECT_EQ(text(*entry, "percent"), "100") << "an update without item shows the same goal again";
    EXPECT_DOUBLE_EQ(entry->alpha(), 1.0);
}

// The percentage is cut, not rounded: 2 of 3 gives 66. Results outside the range are clamped, so
// 15 of 12 shows 100 and not 125. The last case would overflow a 32-bit int if the advancement
// were simply multiplied by 100.
TEST_F(AchievementEntry, PercentIsWholeAndStaysWithinZeroToHundred) {
    struct Case {
        int advancement, total;
        const char* shown;
    };
    for (const Case& c : {Case{1, 3, "33"}, Case{2, 3, "66"}, Case{0, 5, "0"}, Case{15, 12, "100"},
                          Case{-4, 12, "0"}, Case{2000000000, 2100000000, "95"}}) {
        SCOPED_TRACE(std::to_string(c.advancement) + "/" + std::to_string(c.total));
        EXPECT_EQ(AchievementClip::percentText(c.advancement, c.total), c.shown);
    }
}

TEST_F(AchievementEntry, PartsAreFoundInTheFirstContainerAndMissingOnesStayEmpty) {
    auto record = AchievementsManager::achievements.at("5");
    record->iconName = "iconB";
    auto nested = place<AchievementClip>("w.nestedAchievementClip");
    nested->update(record);
    auto& inside = body(*nested, 1);
    EXPECT_EQ(text(inside, "title"), record->name.value_or("?"));
    EXPECT_EQ(pictureLabel(inside), "iconB") << "the icon name wins over the key";
    EXPECT_EQ(text(inside, "total"), "") << "no total: the progress texts are left alone";

    // An entry with none of the expected parts still stores the record and adds no children.
    auto bare = place<AchievementClip>("w.bareAchievementClip");
    bare->update(record);
    EXPECT_EQ(bare->infos, record);
    EXPECT_EQ(bare->numChildren(), 1);
}

TEST_F(AchievementEntry, ShowAllUpdatesEachEntryWithTheAchievementOfItsTag) {
    auto tagged = place<AchievementClip>("w.achievementClip");
    tagged->setName("firstRow");
    // The tag comes from this field when it is set, ahead of the name; the second entry leaves it
    // unset and is registered under its name, "4".
    tagged->fctU = "2";
    auto named = place<AchievementClip>("w.achievementClip");
    named->setName("4");
    tagged->init();
    named->init();
    EXPECT_EQ(tagged->infosTag, "2");
    EXPECT_EQ(named->infosTag, "4");

    AchievementsManager::showAllAchievements();
    EXPECT_EQ(tagged->infos, AchievementsManager::achievements.at("2"));
    EXPECT_EQ(named->infos, AchievementsManager::achievements.at("4"));
    EXPECT_EQ(text(*named, "title"), AchievementsManager::achievements.at("4")->name.value_or("?"));

    stage->removeChild(named.get());
    // Drops the test's own reference after the stage's, so the registration has to cope with an
    // entry that no longer exists.
    named.reset();
    AchievementsManager::showAllAchievements();  // the gone entry's registration is still there
    EXPECT_EQ(tagged->infos, AchievementsManager::achievements.at("2"));
}

}  // namespace
