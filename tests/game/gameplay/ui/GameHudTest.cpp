/*
 * Exercises the in-run display through its controller: the boost bar, lives, speed and gold
 * read-outs, the distance bar and the bomb combo pop-up. Values go in through controller calls and
 * come out either on the widgets or in shared statics such as Global::combo and
 * GameplayMain::globalSpeed. Changes to the boost bar are followed by a frame, because that is
 * when a full bar is turned into a boost and a negative one is brought back to zero. The last test
 * links those boosts to mission progress.
 */
#include <gtest/gtest.h>

#include "game/gameplay/RunFixture.h"
#include "game/gameplay/RunMissionTrackers.h"
#include "game/gameplay/ui/ComboMCParent.h"
#include "game/gameplay/ui/DistanceBarParent.h"
#include "game/gameplay/ui/GameHud.h"
#include "game/gameplay/ui/HudLvMCParent.h"

namespace varnholt {
namespace {

struct Hud : test::RunFixture {
    HudController& hud() { return HudController::instance(); }
    GameHud& game() { return hud().hud(); }
    DistanceBarParent& bar() { return *game().distanceBar; }

    // A run start at a glyph level, with the knight's multiplier cap.
    void runStart(int glyph) {
        Global::gameStats->glyph = glyph;
        hud().setMaxMult(glyph + 2);
        hud().reset();
    }
};

TEST_F(Hud, MadeHiddenOnTopOfTheShellWithEveryWidget) {
    GameHud& h = game();
    EXPECT_EQ(h.parent(), shell.get());
    EXPECT_FALSE(h.visible());
    for (auto* widget : {h.timer.get(), h.pauseButton.get(), h.speedMC.get(), h.goldMC.get()}) EXPECT_TRUE(widget);
    ASSERT_TRUE(h.comboMC && h.lvMC && h.distanceBar);
    EXPECT_EQ(h.pauseButton->x() + h.pauseButton->width(), 780);
    EXPECT_EQ(h.pauseButton->y(), 10);
    hud().showHud(true);
    EXPECT_TRUE(h.visible());
}

// The bar has to exceed its maximum, not just reach it. At glyph 0 ten spills make exactly 10 and
// nothing happens until the eleventh; at glyph 6, 24 * 7 = 168 is short of 170 and the 25th spill
// makes 175. The boost adds the bar's maximum to the global speed.
TEST_F(Hud, TheBarBoostsOnceFullAndEmpties) {
    struct Case {
        int glyph;
        double perSpill, max;
        int spills;
    } cases[] = {{0, 1, 10, 11}, {3, 4, 40, 11}, {6, 7, 170, 25}};
    for (const Case& c : cases) {
        runStart(c.glyph);
        EXPECT_EQ(Global::combo, c.perSpill);
        EXPECT_EQ(game().currentMax, c.max);
        GameplayMain::globalSpeed = 0;
        Global::acceleratedTimes = 0;
        for (int i = 1; i <= c.spills; ++i) {
            hud().setCurrentValue(hud().currentValue() + Global::combo);
            frames(1);
            EXPECT_EQ(Global::acceleratedTimes, i < c.spills ? 0 : 1) << c.glyph << " spill " << i;
        }
        EXPECT_EQ(GameplayMain::globalSpeed, c.max);
        EXPECT_EQ(hud().currentValue(), 0) << "no overshoot carried over";
        EXPECT_EQ(game().comboMC->fill(), 0);
    }
}

// A level far beyond the table behaves like glyph 6: a maximum of 170, with the combo clip on its
// last frame.
TEST_F(Hud, ADamagedGlyphLevelKeepsTheBarWithinItsTable) {
    Global::gameStats->glyph = 99;
    hud().setMaxMult(8);
    hud().reset();
    EXPECT_EQ(game().currentMax, 170);
    EXPECT_EQ(game().comboMC->currentFrame(), game().comboMC->totalFrames());
}

// On a full bar of 10 the same hurt removes 10, 7 or 4 points at armour 0, 3 and 6.
TEST_F(Hud, AHurtTakesAShareOfTheBarByArmourAndNeverShowsBelowZero) {
    struct Case {
        int armour;
        double left;
    } cases[] = {{0, 0}, {3, 3}, {6, 6}};
    for (const Case& c : cases) {
        Global::gameStats->armor = c.armour;
        runStart(0);
        hud().setCurrentValue(10);
        hud().removePoints(100);
        frames(1);
        EXPECT_NEAR(hud().currentValue(), c.left, 1e-9) << c.armour;
    }
    // Armour is still 6 from the last row, so the loss of 4 exceeds the 2 points held and the bar
    // stops at 0.
    hud().setCurrentValue(2);
    hud().removePoints(100);
    frames(1);
    EXPECT_EQ(hud().currentValue(), 0);
    EXPECT_EQ(game().comboMC->fill(), 0);
}

TEST_F(Hud, SpeedLivesAndGoldReadOuts) {
    // The fraction is cut off, not rounded, so 37.9 reads 37.
    hud().setSpeed(37.9);
    auto* speed = dynamic_cast<vh::DisplayObjectContainer*>(game().speedMC.get());
    EXPECT_EQ(speed->getChild<vh::TextField>("speedTF")->text(), "37");
    Global::gameStats->armor = 2;
    hud().update(3);
    // The maximum is 3 plus the armour level of 2, which makes three lives 3 / 5 = 0.6 of the
    // gauge.
    EXPECT_EQ(game().lvMC->maxNum, 5);
    EXPECT_DOUBLE_EQ(game().lvMC->fill(), 0.6);
    EXPECT_EQ(game().lvMC->currentFrame(), 3);
    Global::gameStats->setCash(1234);
    hud().updateGold();
    auto* gold = dynamic_cast<vh::DisplayObjectContainer*>(game().goldMC.get());
    EXPECT_EQ(gold->getChild<vh::TextField>("goldTF")->text(), "1234");
}

TEST_F(Hud, DistanceBarAgainstTheRecordAndTheNextMark) {
    Global::gameStats->maxRecord = 3000;
    hud().setDistance(1200, 2500);
    // Both bars are scaled against the next mark: 3000 / 2500 = 1.2 for the record and 1200 / 2500
    // = 0.48 for the current distance.
    EXPECT_DOUBLE_EQ(bar().maxRecordBar->scaleY(), 1.2);
    EXPECT_DOUBLE_EQ(bar().curDistanceBar->scaleY(), 0.48);
    EXPECT_EQ(bar().curDistanceTF->text(), "1200m");
    EXPECT_EQ(bar().maxRecordTF->text(), "3000m");
    EXPECT_EQ(bar().nxtDoorDistanceTF->text(), "2500m");
    EXPECT_TRUE(bar().maxRecordBar->visible());
    // The marker sits near the tip of the 222-high bar: 222 - 106.56 - 25 = 90.44, cut to 90, plus
    // 5 is 95.
    EXPECT_EQ(bar().markMC->y(), static_cast<int>(222 - 222 * 0.48 - 25) + 5);

    hud().setDistance(3100, 3500);
    EXPECT_EQ(Global::gameStats->maxRecord, 3100) << "the record follows the distance";
    EXPECT_FALSE(bar().maxRecordBar->visible());
    EXPECT_FALSE(bar().maxRecordTF->visible());
}

TEST_F(Hud, WithNoMarkPendingTheBarIsFullAndTheMarkLabelHidden) {
    Global::gameStats->maxRecord = 50000;
    // A next mark of -1 means none is pending. The record bar is hidden too, although the record
    // of 50000 is still ahead.
    hud().setDistance(26000, -1);
    EXPECT_DOUBLE_EQ(bar().curDistanceBar->scaleY(), 1);
    EXPECT_FALSE(bar().nxtDoorDistanceTF->visible());
    EXPECT_FALSE(bar().maxRecordBar->visible());
    EXPECT_EQ(bar().curDistanceTF->text(), "26000m");
    hud().setDistance(100, 500);
    EXPECT_TRUE(bar().nxtDoorDistanceTF->visible());
}

// A second call while the pop-up is up reuses the same clip and its position. Hiding it drops the
// clip, so the next call builds a new one.
TEST_F(Hud, TheBombComboPopUpIsKeptWhileShownAndLeavesByItself) {
    hud().showCombo(true);
    vh::TimelineClip* first = hud().comboClip();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parent(), shell.get());
    hud().setComboPos(300, 200);
    hud().showCombo(true, 4);
    EXPECT_EQ(hud().comboClip(), first) << "one pop-up while shown";
    EXPECT_EQ(first->x(), 300);
    hud().showCombo(false);
    EXPECT_FALSE(hud().comboClip());
    hud().showCombo(true, 2);
    vh::TimelineClip* second = hud().comboClip();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->x(), 0) << "a new pop-up starts at the origin";
    // Plays the clip through plus one frame, with no hide call, to show that it removes itself and
    // the controller forgets it.
    for (int i = 0; i < second->totalFrames() + 1; ++i) stage->advanceFrame();
    EXPECT_FALSE(hud().comboClip()) << "gone at its last frame";
}

TEST_F(Hud, TheFifthBoostCompletesAFiveBoostSpeedBarMission) {
    // Stands in for the chosen-mission lookup and answers for a single name. The title carries a
    // suffix the name lacks: progress is logged under the title, completion under the name.
    RunLinks::getMissionInChosen = [](const std::string& name) -> std::optional<ChosenMission> {
        if (name != "speed_bonus_level_q1") return std::nullopt;
        ChosenMission m;
        m.title = "speed_bonus_level_q1_2";
        m.total = 5;
        return m;
    };
    // The progress must still start at 0 / 5, so boosts already counted before setMissions may not
    // be credited to the mission.
    Global::acceleratedTimes = 9;  // boosts of an earlier run
    RunMissionTrackers::setMissions();
    EXPECT_EQ(count("progress:speed_bonus_level_q1_2:0 / 5"), 1);
    runStart(0);
    for (int boost = 1; boost <= 5; ++boost) {
        // 11 is just over the glyph 0 maximum of 10, so each pass of the loop triggers one boost.
        hud().setCurrentValue(11);
        frames(1);
        EXPECT_EQ(count("mission:speed_bonus_level_q1"), boost < 5 ? 0 : 1) << boost;
    }
    // A sixth boost must not complete the mission a second time.
    hud().setCurrentValue(11);
    frames(1);
    EXPECT_EQ(count("mission:speed_bonus_level_q1"), 1) << "once";
    EXPECT_EQ(count("mission:speed_bonus_level_q2"), 1);
}

}  // namespace
}  // namespace varnholt
