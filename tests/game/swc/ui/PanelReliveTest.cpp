/*
 * Checks the offer to go on with a run for gold: its price, the frames that draw it, and what each
 * answer does to the cash. The tests get their panel from `offer`, which sets cash and distance
 * before showing it, and then step frames and tap parts as a player would. What the panel decides
 * comes back through the callback passed to `showRelive`.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/swc/ui/PanelReliveParent.h"
#include "game/ui/PanelRelive.h"
#include "game/support/RunEndStage.h"

using namespace varnholt;
using namespace varnholt::test;

namespace {

struct Relive : RunEndStage {
    // Empty until the callback runs, so `false` means declined and not merely unanswered.
    std::optional<bool> answer;
    int answers = 0;
    vh::Ref<vh::DisplayObject> held;  // the offer outlives its close for the checks after it

    // The distance has to be stored before the panel is shown, because the price is worked out
    // from it. The game is started only when no shell is up yet.
    PanelRelive* offer(double distance, int cash) {
        if (!shell) startReturning();
        Global::gameStats->setCash(cash);
        GameplayMain::distance.store(distance);
        shell->showRelive([this](bool bought) {
            answer = bought;
            ++answers;
        });
        auto* p = top<PanelRelive>();
        if (p) held = p->self();
        return p;
    }
    vh::DisplayObjectContainer& inside(PanelRelive& p) { return dynamic_cast<vh::DisplayObjectContainer&>(part(p, "inside")); }
    vh::TimelineClip& price(PanelRelive& p) { return dynamic_cast<vh::TimelineClip&>(part(inside(p), "btnConfirmMC")); }
    // Children 0 and 1 of the price clip are skipped, as the digits begin at 2. A digit d stands
    // on frame d + 1, so a price of 24 reads as {3, 5}.
    std::vector<int> digitFrames(PanelRelive& p) {
        std::vector<int> f;
        auto& clip = price(p);
        for (int i = 2; i < clip.numChildren(); ++i)
            if (auto d = std::dynamic_pointer_cast<vh::TimelineClip>(clip.getChildAt(i))) f.push_back(d->currentFrame());
        return f;
    }
};

TEST_F(Relive, PriceTableWithItsDigitFrames) {
    struct Case { double distance; int cost; int frame; std::vector<int> digits; };
    const Case cases[] = {
        {12.3, 24, 2, {3, 5}},
        {0.4, 0, 1, {1}},
        {0, 0, 1, {1}},
        {4567.8, 9135, 4, {10, 2, 4, 6}},
        {49999.9, 99999, 5, {10, 10, 10, 10, 10}},
        {50000, 100000, 6, {2, 1, 1, 1, 1, 1}},
        {1e12, 100000, 6, {2, 1, 1, 1, 1, 1}},
        {-8, 0, 1, {1}},
        {std::nan(""), 0, 1, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.distance));
        stop();
        auto* p = offer(c.distance, 0);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->reliveCost, c.cost);
        EXPECT_EQ(dynamic_cast<vh::TimelineClip&>(part(*p, "inside")).currentFrame(), 2) << "the gold face";
        EXPECT_EQ(price(*p).currentFrame(), c.frame);
        EXPECT_EQ(digitFrames(*p), c.digits);
        EXPECT_TRUE(GameplayMain::inRelivePanel);
    }
}

TEST_F(Relive, ClicksInTheFirstTwelveFramesAreIgnored) {
    auto* p = offer(100, 5000);
    for (int f = 0; f < 11; ++f) {
        tapPart(part(inside(*p), "btnClose"));
        frame();
    }
    EXPECT_EQ(answers, 0);
    EXPECT_NE(p->parent(), nullptr);
    // With the eleven frames above this makes thirteen, after which the close button answers.
    frames(2);
    EXPECT_EQ(p->currentFrame(), 13);
    frames(5);
    EXPECT_EQ(p->currentFrame(), 13) << "it waits at frame 13";
    tapPart(part(inside(*p), "btnClose"));
    EXPECT_EQ(answer, false);
    EXPECT_EQ(p->parent(), nullptr);
    EXPECT_FALSE(GameplayMain::inRelivePanel);
    EXPECT_EQ(Global::gameStats->cash(), 5000);
}

TEST_F(Relive, BuyingTakesThePriceSavesAndAnswersOnce) {
    auto* p = offer(250.6, 800);
    frames(13);
    // 250.6 m costs 501 (501.2 cut down), which leaves 299 of the 800.
    tapPart(price(*p));
    EXPECT_EQ(answer, true);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(Global::gameStats->cash(), 800 - 501);
    GameStats stored;
    stored.load();
    EXPECT_EQ(stored.cash(), 800 - 501) << "the price is stored as it is paid";
    // `held` keeps the closed panel valid for this second tap, which must not answer again.
    tapPart(price(*p));
    EXPECT_EQ(answers, 1);
}

TEST_F(Relive, TooLittleGoldLeavesTheOfferOpenUntilDeclined) {
    // 300 m costs 600, so the player is one short.
    auto* p = offer(300, 599);
    frames(13);
    tapPart(part(inside(*p), "btnConfirm"));
    EXPECT_EQ(answers, 0);
    EXPECT_NE(p->parent(), nullptr);
    EXPECT_EQ(Global::gameStats->cash(), 599);
    tapPart(part(inside(*p), "btnClose"));
    EXPECT_EQ(answer, false);
}

TEST_F(Relive, UnderHalfAMetreTheReliveIsFree) {
    // 0.3 doubled is 0.6, which is cut to 0, so having no gold is enough.
    auto* p = offer(0.3, 0);
    frames(13);
    tapPart(part(inside(*p), "btnConfirm"));
    EXPECT_EQ(answer, true);
    EXPECT_EQ(Global::gameStats->cash(), 0);
}

}  // namespace
