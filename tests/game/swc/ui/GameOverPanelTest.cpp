/*
 * Follows the screen shown after a run, from the lottery wheel lying over it to the credit of the
 * reward, the count-up and the boss icons. Opening it takes the run's distance as the reward;
 * taking the wheel away, by its close button or together with the screen, credits whatever the
 * reward is by then. Only after that do the number and the icons animate, the number on 100 ms
 * timer ticks and the icons on display frames, so the tests advance the two separately.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/swc/ui/BibcockMC.h"
#include "game/swc/ui/GameOverPanelParent.h"
#include "game/swc/ui/PanelLotteryParent.h"
#include "game/swc/ui/DetailPanelParent.h"
#include "game/support/RunEndStage.h"

using namespace varnholt;
using namespace varnholt::test;

namespace {

struct Debrief : RunEndStage {
    // Starts a game only if none is running, so a test can first start one with its own stats. The
    // run's figures are set before the panel is added, because the panel reads them as it opens.
    GameOverPanelParent* open(int distance, int prev = 0, int now = 0) {
        if (!shell) startReturning();
        FPI::distThisRun = distance;
        FPI::prevKilledBossNum = prev;
        FPI::nowKilledBossNum = now;
        shell->addPanel(Varnholt::PANEL_GAMEOVER);
        frame();
        return screen<GameOverPanelParent>(Varnholt::PANEL_GAMEOVER);
    }
    void closeWheel(GameOverPanelParent& p) {
        ASSERT_NE(p.lottery(), nullptr);
        tapPart(part(*p.lottery(), "btnClose"));
    }
    // One 100 ms tick of the text animator, without display frames.
    void tick() {
        vh::Clock::shared().advance(100);
        vh::Clock::shared().deliverTimers();
    }
    static std::vector<int> iconFrames(const GameOverPanelParent& p) {
        std::vector<int> f;
        for (const auto& icon : p.icons()) f.push_back(icon->currentFrame());
        return f;
    }
};

TEST_F(Debrief, RewardCountUpByTicks) {
    struct Case { int reward; std::vector<std::string> shown; };
    // The readings after each tick, which moves the number by a tenth of the reward. For 5 that is
    // 0.5 a tick shown without its fraction, 0, 1, 1, 2 and so on, and the ninth tick already
    // shows the full 5. Further ticks leave the final number standing.
    const Case cases[] = {
        {0, {"0", "0"}},
        {5, {"0", "1", "1", "2", "2", "3", "3", "4", "5", "5"}},
        {1000, {"100", "200", "300", "400", "500", "600", "700", "800", "900", "1000", "1000", "1000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("reward " + std::to_string(c.reward));
        stop();
        auto* p = open(c.reward);
        ASSERT_NE(p, nullptr);
        // Until the count-up starts the text holds the full reward; the first tick then drops it
        // to the first step.
        EXPECT_EQ(textOf(*p, "getCoinTF"), std::to_string(c.reward));
        closeWheel(*p);
        std::vector<std::string> shown;
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            tick();
            shown.push_back(textOf(*p, "getCoinTF"));
        }
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(Debrief, TheRewardIsCreditedOnceAsTheWheelLeavesAndStored) {
    auto* p = open(812);
    const int before = Global::gameStats->cash();
    EXPECT_EQ(GameplayMain::curPlayDistanceReward, 812);
    EXPECT_TRUE(GameplayMain::inLotteryPanel);
    for (int i = 0; i < 30; ++i) tick();
    EXPECT_EQ(Global::gameStats->cash(), before) << "nothing credited while the wheel is up";
    // Changed while the wheel is up, to show that the credit takes the value at closing time and
    // not the 812 of the opening.
    GameplayMain::curPlayDistanceReward = 1624;  // as a x2 stop leaves it
    closeWheel(*p);
    EXPECT_EQ(Global::gameStats->cash(), before + 1624);
    GameStats stored;
    stored.load();
    EXPECT_EQ(stored.cash(), before + 1624) << "saved with the credit";
    for (int i = 0; i < 30; ++i) tick();
    frames(30);
    EXPECT_EQ(Global::gameStats->cash(), before + 1624) << "the count-up credits nothing more";
    tapPart(part(*p, "equipPropertyBtn"));
    EXPECT_EQ(Global::gameStats->cash(), before + 1624);
    EXPECT_NE(screen<DetailPanelParent>(Varnholt::PANEL_DETAIL), nullptr);
    EXPECT_EQ(shell->panel(Varnholt::PANEL_GAMEOVER), nullptr);
}

TEST_F(Debrief, GoldIsClampedToTheCapWhenCredited) {
    // Written straight to the field, 10 below the cap, so that adding 500 must run into it. The
    // game is started here, and open() then keeps it.
    startReturning([](GameStats& s) { s._cash = static_cast<int>(GameStats::CASH_CAP) - 10; });
    auto* p = open(500);
    closeWheel(*p);
    EXPECT_EQ(Global::gameStats->cash(), GameStats::CASH_CAP);
}

TEST_F(Debrief, ButtonIsInertWhileTheWheelIsUp) {
    auto* p = open(100);
    tapPart(part(*p, "equipPropertyBtn"));
    EXPECT_EQ(screen<GameOverPanelParent>(Varnholt::PANEL_GAMEOVER), p);
    closeWheel(*p);
    tapPart(part(*p, "equipPropertyBtn"));
    EXPECT_EQ(shell->panel(Varnholt::PANEL_GAMEOVER), nullptr);
}

TEST_F(Debrief, BossIconsOverPreviousNowAndEndless) {
    struct Case { int prev, now; bool endless; std::vector<int> atOpen; std::vector<int> animating; };
    // Icons rest on frame 1 while the boss is not killed and on frame 10 when it is. For 3 to 5,
    // icons 0 to 2 open on frame 10 and icons 3 and 4 animate after the wheel has gone. Endless
    // mode shows all ten as killed and animates none.
    const Case cases[] = {
        {0, 0, false, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {}},
        {3, 5, false, {10, 10, 10, 1, 1, 1, 1, 1, 1, 1}, {3, 4}},
        {0, 2, false, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {0, 1}},
        {4, 4, false, {10, 10, 10, 10, 1, 1, 1, 1, 1, 1}, {}},
        {2, 5, true, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10}, {}},
        {-3, 99, false, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},  // counts kept in the row
        {40, 50, false, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.prev) + " to " + std::to_string(c.now) + (c.endless ? " endless" : ""));
        stop();
        startReturning();
        // Set after the start and before the panel opens, as the icons are laid out on opening;
        // the end of the loop puts it back for the next case.
        Global::infiniteMode = c.endless;
        auto* p = open(10, c.prev, c.now);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->icons().size(), 10u);
        for (int i = 0; i < 10; ++i) EXPECT_EQ(p->icons()[i]->bossMC()->currentFrame(), i + 1) << "icon " << i;
        EXPECT_EQ(iconFrames(*p), c.atOpen);
        closeWheel(*p);
        frames(19);
        EXPECT_EQ(iconFrames(*p), c.atOpen) << "nothing animates before 20 frames";
        frames(3);
        std::vector<int> animating;
        // An icon counts as animating if it is playing, or if it opened on frame 1 and has moved
        // on since. The second half catches one that has already come to rest.
        for (int i = 0; i < 10; ++i)
            if (p->icons()[i]->isPlaying() || (p->icons()[i]->currentFrame() > 1 && c.atOpen[i] == 1)) animating.push_back(i);
        EXPECT_EQ(animating, c.animating);
        // Together with the 22 frames before, this leaves time for the ten frames of the animation
        // to finish.
        frames(12);
        for (int i : c.animating) EXPECT_EQ(p->icons()[i]->currentFrame(), 10) << "icon " << i << " rests killed";
        Global::infiniteMode = false;
    }
}

TEST_F(Debrief, DistanceFollowsTheCountUpAndIsSentToTheServer) {
    auto* p = open(2500);
    EXPECT_EQ(textOf(*p, "highDisTF"), "2500m");
    ASSERT_FALSE(http.requests().empty());
    // The label is refreshed on each frame from this shared value, so one frame is enough to
    // change it.
    FPI::shownDistance = 17;
    frame();
    EXPECT_EQ(textOf(*p, "highDisTF"), "17m");
}

TEST_F(Debrief, ScreenLeftMidCountUpIsNeverCalledAgain) {
    auto* p = open(1000, 0, 2);
    closeWheel(*p);
    tick();
    tick();
    // Read after the wheel has closed, so the reward is already in it and any later change would
    // be a second credit.
    const int cash = Global::gameStats->cash();
    shell->removePanel(Varnholt::PANEL_GAMEOVER);
    for (int i = 0; i < 20; ++i) tick();
    FPI::shownDistance = 400;
    frames(40);
    EXPECT_EQ(Global::gameStats->cash(), cash);
}

TEST_F(Debrief, ScreenRemovedWithTheWheelUpStillCreditsTheReward) {
    open(300);
    const int before = Global::gameStats->cash();
    // Removing the screen takes the wheel with it, and the reward must not be lost on that path
    // either; the frames afterwards show that it is not credited twice.
    shell->removePanel(Varnholt::PANEL_GAMEOVER);
    EXPECT_EQ(Global::gameStats->cash(), before + 300);
    EXPECT_FALSE(GameplayMain::inLotteryPanel);
    frames(40);
    EXPECT_EQ(Global::gameStats->cash(), before + 300);
}

}  // namespace
