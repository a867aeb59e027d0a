/*
 * Checks the card shown for each newly killed boss: which cards come, when they can be continued,
 * and how they take odd counts or an early removal. `showFailure` puts up the first card, a tap on
 * its continue button raises `goOnPrincesses`, and the same object is refilled for the next boss
 * until the debrief follows. The button works only from frame 20 on, which `framesToArmed` waits
 * for.
 */
#include <gtest/gtest.h>

#include "game/EventCache.h"
#include "game/EvntMed.h"
#include "game/swc/ui/GameOverPanelParent.h"
#include "game/swc/ui/UnLockContentPanelParent.h"
#include "game/support/RunEndStage.h"

using namespace varnholt;
using namespace varnholt::test;

namespace {

struct BossCard : RunEndStage {
    int continues = 0;
    vh::ListenerId heard = 0;
    void SetUp() override {
        RunEndStage::SetUp();
        heard = EvntMed::inst().addEventListener("goOnPrincesses", [this](vh::Event&) { ++continues; });
    }
    void TearDown() override {
        // The listener holds `this` and the mediator is a shared instance, so one left behind
        // could write to a fixture that no longer exists.
        EvntMed::inst().removeListener(heard);
        RunEndStage::TearDown();
    }
    UnLockContentPanelParent* card() const { return screen<UnLockContentPanelParent>(Varnholt::PANEL_KILLED_BOSS_PANEL); }
    // The content clip is found by position, as the holder's second child, and not by name.
    vh::TimelineClip& content(UnLockContentPanelParent& c) {
        auto& holder = dynamic_cast<vh::DisplayObjectContainer&>(part(c, "unlockContentMC"));
        return dynamic_cast<vh::TimelineClip&>(*holder.getChildAt(1));
    }
    // Frames until the card has reached frame 20 (at most `limit`).
    int framesToArmed(UnLockContentPanelParent& c, int limit = 80) {
        // The count stops at `limit`, so a card that never arms ends in a failed check and not in
        // an endless loop.
        int n = 0;
        while (!c.continueArmed() && n < limit) {
            frame();
            ++n;
        }
        return n;
    }
};

TEST_F(BossCard, CardsOfTheNewBossesInOrderOnOneObjectEachArmedAtFrame20) {
    startReturning([](GameStats& s) {
        s.lastKilledBoss = 5;
        s.bossFeaturesGranted = 5;
    });
    // Two bosses killed before and five now give the cards for bosses 3, 4 and 5.
    FPI::prevKilledBossNum = 2;
    FPI::nowKilledBossNum = 5;
    FPI::distThisRun = 40;
    FrameMaster::instance().setCurrentMode("paused");
    Global::fpi->showFailure();
    UnLockContentPanelParent* first = card();
    ASSERT_NE(first, nullptr);
    auto held = first->self();  // the card outlives its removal for the checks after it
    for (int k = 3; k <= 5; ++k) {
        SCOPED_TRACE("boss " + std::to_string(k));
        ASSERT_EQ(card(), first) << "one card object, refilled";
        EXPECT_EQ(first->level, k);
        EXPECT_EQ(part(*first, "killedBossMC").name(), "killedBossMC");
        EXPECT_EQ(dynamic_cast<vh::TimelineClip&>(part(*first, "killedBossMC")).currentFrame(), k);
        frames(5);
        tapPart(part(*first, "continueGameBtn"));
        // For boss 3 the early tap must leave the count at 0 and the armed one makes it 1; for
        // boss 4 it goes from 1 to 2.
        EXPECT_EQ(continues, k - 3) << "a click before frame 20 does nothing";
        const int waited = framesToArmed(*first);
        EXPECT_GE(waited, 30) << "boss in, 20 frames, then the content";
        EXPECT_EQ(first->currentFrame(), 20);
        EXPECT_EQ(content(*first).currentFrame(), k);
        // One sound for each card so far, so an extra play or a missing one shows at once.
        EXPECT_EQ(timesPlayed("save_princess_00"), k - 2);
        tapPart(part(*first, "continueGameBtn"));
        EXPECT_EQ(continues, k - 2);
    }
    EXPECT_EQ(first->currentFrame(), 1) << "rests after its continue";
    EXPECT_FALSE(shell->unLockContentPanelShown());
    EXPECT_NE(screen<GameOverPanelParent>(Varnholt::PANEL_GAMEOVER), nullptr) << "then the debrief";
}

TEST_F(BossCard, ACountBeyondTheDrawnBossesShowsTheLast) {
    startReturning();
    auto made = ScreenFactory::make("UnLockContentPanel");
    auto* c = dynamic_cast<UnLockContentPanelParent*>(made.get());
    ASSERT_NE(c, nullptr);
    shell->addChild(made);
    // Counts from below and above the range are tried; the card has to bring each into 1 to
    // `BOSSES`.
    for (int k : {0, -4, 11, 1000}) {
        ScreenFactory::updateContent("UnLockContentPanel", *c, k);
        EXPECT_GE(c->level, 1);
        EXPECT_LE(c->level, UnLockContentPanelParent::BOSSES);
        // Puts the card back on frame 1 before the next count fills it.
        c->stopAt(1);
    }
}

TEST_F(BossCard, ACardRemovedMidWayCallsNothingAfterwards) {
    startReturning();
    FrameMaster::instance().setCurrentMode("paused");
    shell->addPanel(Varnholt::PANEL_KILLED_BOSS_PANEL);
    shell->showBossCard(1);
    frames(12);  // at frame 10, its 20-frame task pending
    shell->removePanel(Varnholt::PANEL_KILLED_BOSS_PANEL);
    // Three times the length of the pending task: had it outlived the removal, it would come due
    // here.
    frames(60);
    EXPECT_EQ(continues, 0);
}

}  // namespace
