/*
 * Checks how mission and achievement pop-ups show announcements one at a time. The managers
 * announce to the pop-up registered with them, which fills its body and becomes visible, or queues
 * the mission if it is still showing one. The end of the timeline, or a call to hide where there
 * is none, brings up the next queued mission or hides the pop-up. The last test covers
 * registration when pop-ups are replaced, disposed of or destroyed.
 */
#include <gtest/gtest.h>

#include "game/interfaceUtils/achievements/AchievementPopup.h"
#include "game/interfaceUtils/achievements/MissionPopup.h"
#include "game/support/PopupWidgetsFixture.h"

using namespace varnholt;
using namespace varnholt::test;

namespace {

using Popups = PopupWidgets;

TEST_F(Popups, SecondMissionWaitsUntilTheFirstHasFinishedItsTimeline) {
    auto popup = place<MissionPopup>("w.missionPopup");
    ASSERT_EQ(MissionsManager::chosenMissions.size(), 3u);
    auto first = MissionsManager::chosenMissions[0];
    auto second = MissionsManager::chosenMissions[2];
    // Different icon names let the picture label show which mission is on display.
    first->iconName = "iconA";
    second->iconName = "iconB";
    EXPECT_FALSE(popup->visible()) << "a pop-up waits hidden";

    MissionsManager::mission(first->title);
    // The same body serves both missions, so this reference stays usable when the second one
    // replaces the first.
    auto& shownBody = body(*popup);
    EXPECT_TRUE(popup->visible());
    EXPECT_EQ(text(shownBody, "title"), first->title);
    EXPECT_EQ(text(shownBody, "description"), first->description.value_or(""));
    EXPECT_EQ(pictureLabel(shownBody), "iconA");

    MissionsManager::mission(second->title);
    EXPECT_EQ(popup->queued(), 1u);
    int framesShown = 0;
    // The limit of 100 frames ends the loop if the second mission never appears.
    while (text(shownBody, "title") == first->title && framesShown < 100) {
        EXPECT_TRUE(popup->visible());
        frame();
        ++framesShown;
    }
    // The first frame is already on display when counting begins, so a timeline of N frames needs
    // N - 1 advances.
    EXPECT_GE(framesShown, popup->totalFrames() - 1) << "the first stays for its whole timeline";
    EXPECT_TRUE(popup->visible());
    EXPECT_TRUE(popup->shown);
    EXPECT_EQ(text(shownBody, "title"), second->title);
    EXPECT_EQ(pictureLabel(shownBody), "iconB");
    EXPECT_EQ(popup->queued(), 0u);

    // One frame more than the timeline, so the pop-up has passed its end and found the queue
    // empty.
    frames(popup->totalFrames() + 1);
    EXPECT_FALSE(popup->visible()) << "nothing queued: the pop-up goes away";
    EXPECT_FALSE(popup->shown);
}

TEST_F(Popups, PopupWithoutShowSectionShowsTheNextOnceHidden) {
    auto popup = place<MissionPopup>("w.plainPopup");
    auto first = MissionsManager::chosenMissions[0], second = MissionsManager::chosenMissions[1];
    MissionsManager::mission(first->title);
    MissionsManager::mission(second->title);
    frames(20);
    EXPECT_EQ(text(body(*popup), "title"), first->title) << "without a timeline it stays until hidden";
    // Hiding first looks at the queue. With a mission waiting, the pop-up stays visible and shows
    // it; only the second call, with the queue empty, really hides it.
    popup->hide();
    EXPECT_TRUE(popup->visible());
    EXPECT_EQ(text(body(*popup), "title"), second->title);
    popup->hide();
    EXPECT_FALSE(popup->visible());
    EXPECT_EQ(popup->queued(), 0u);
}

TEST_F(Popups, AchievementShowsItsShownTitleAndThePictureOfItsKey) {
    auto popup = place<AchievementPopup>("w.achievementPopup");
    // The key "3" selects the picture, while the title comes from the record's name. at throws if
    // the key is missing.
    auto record = AchievementsManager::achievements.at("3");
    AchievementsManager::achievement("3");
    auto& shownBody = body(*popup);
    EXPECT_TRUE(popup->visible());
    EXPECT_EQ(text(shownBody, "title"), record->name.value_or("?"));
    EXPECT_EQ(text(shownBody, "description"), record->description.value_or(""));
    EXPECT_EQ(pictureLabel(shownBody), "3");
}

TEST_F(Popups, DisposedOrDestroyedPopupIsNoLongerAnnouncedTo) {
    auto older = place<MissionPopup>("w.missionPopup");
    auto newer = place<MissionPopup>("w.missionPopup");
    // The newer pop-up took over the registration when it was placed, so disposing of the older
    // one must not clear it.
    older->dispose();
    ASSERT_TRUE(MissionsManager::missionPopup) << "an older pop-up leaves the newer one registered";
    MissionsManager::mission(MissionsManager::chosenMissions[0]->title);
    EXPECT_FALSE(older->visible());
    EXPECT_TRUE(newer->visible());
    // Leaves one mission waiting, so that dispose below has something to drop.
    MissionsManager::mission(MissionsManager::chosenMissions[1]->title);
    EXPECT_EQ(newer->queued(), 1u);

    newer->dispose();
    EXPECT_EQ(newer->queued(), 0u) << "dispose drops the waiting missions";
    EXPECT_FALSE(MissionsManager::missionPopup);
    EXPECT_FALSE(newer->visible());
    EXPECT_EQ(newer->parent(), nullptr);
    MissionsManager::mission(MissionsManager::chosenMissions[2]->title);
    EXPECT_FALSE(newer->shown);

    auto achievements = place<AchievementPopup>("w.achievementPopup");
    stage->removeChild(achievements.get());
    // The stage and this variable each hold a reference. Both must go before the pop-up is
    // destroyed, this time without a call to dispose.
    achievements.reset();
    AchievementsManager::achievement("5");  // would reach a pop-up that is gone
    // The achievement counts even with no pop-up left to show it.
    EXPECT_TRUE(AchievementsManager::achievements.at("5")->achieved);
}

}  // namespace
