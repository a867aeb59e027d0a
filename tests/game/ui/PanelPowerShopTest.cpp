/*
 * Checks the hearts display, its countdown and the shop that sells hearts, from the home panel to
 * the start of a run. Hearts and cash sit in the global player stats and the waiting time in the
 * shell, and the display takes its texts from them. Buys are made by direct call or by tapping,
 * then checked in the stats and, for the table of prices, in the stored record. Five hearts is the
 * maximum, and at that number the add button and both buy buttons take no taps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/swc/ui/DetailPanelParent.h"
#include "game/ui/PanelAlertPrompt.h"
#include "game/ui/PanelPowerShop.h"
#include "game/ui/PhysicalPowerUI.h"
#include "game/ui/ScreenParts.h"
#include "game/support/MenuStage.h"

using namespace varnholt;
using namespace varnholt::test;

namespace {

struct Hearts : MenuStage {
    PanelPowerShop* openShop() {
        shell->showPowerShop();
        auto* shop = top<PanelPowerShop>();
        EXPECT_NE(shop, nullptr);
        return shop;
    }
    // Both the home panel and the shop hold a child called physicalPower, so the owner says which
    // display is meant. The reference cast throws if the part is of another type.
    static PhysicalPowerUI& display(const vh::DisplayObjectContainer& owner) {
        return dynamic_cast<PhysicalPowerUI&>(part(owner, "physicalPower"));
    }
};

// Seconds are cut to whole ones and held between 0 and 600, so 59.9 reads 00:59 and 601 reads
// 10:00. NAN needs its own case because it fails every ordered comparison, so a plain range check
// can let it through.
TEST(HeartsTimeText, SecondsLeftAreWholeAndWithinTenMinutes) {
    struct Case { double seconds; const char* text; };
    for (Case c : {Case{600, "10:00"}, Case{587.6, "09:47"}, Case{59.9, "00:59"}, Case{0, "00:00"}, Case{-3, "00:00"},
                   Case{601, "10:00"}, Case{1e9, "10:00"}, Case{NAN, "00:00"}}) {
        EXPECT_EQ(PhysicalPowerUI::timeText(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(Hearts, FullHeartsReadMaxAndTheAddButtonTakesNoClicks) {
    startReturning();
    auto* home = dynamic_cast<vh::DisplayObjectContainer*>(shell->panel(Varnholt::PANEL_HOME).get());
    ASSERT_NE(home, nullptr);
    auto& ui = display(*home);
    EXPECT_EQ(textOf(ui, "curPhysicalPowerTF"), "5/5");
    EXPECT_EQ(textOf(ui, "nxtPhysicalTimerTF"), "MAX");
    tapPart(part(ui, "physicalPowerBtn"));
    EXPECT_EQ(top<PanelPowerShop>(), nullptr);
    // Starts from the corner so that the next move brings the pointer onto the button; with the
    // button inert, no hand cursor is wanted.
    stage->pointerMove(0, 0);
    stage->pointerMove(ui.addButton()->getBounds(nullptr).x + 5, ui.addButton()->getBounds(nullptr).y + 5);
    EXPECT_FALSE(stage->wantsHandCursorNow());
}

TEST_F(Hearts, CountdownAndWatchFollowTheClock) {
    startReturning([](GameStats& s) { s.setCurPhysicalPower(4); });
    auto* home = dynamic_cast<vh::DisplayObjectContainer*>(shell->panel(Varnholt::PANEL_HOME).get());
    auto& ui = display(*home);
    // The text shows 600 minus the seconds already waited: 600 - 12.4 = 587.6, which is 9 minutes
    // and 47 whole seconds.
    shell->waitTime = 12.4;
    ui.update();
    EXPECT_EQ(textOf(ui, "curPhysicalPowerTF"), "4/5");
    EXPECT_EQ(textOf(ui, "nxtPhysicalTimerTF"), "09:47");
    shell->waitTime = -50;  // a wait counted from a clock set back never reads more than 10:00
    ui.update();
    EXPECT_EQ(textOf(ui, "nxtPhysicalTimerTF"), "10:00");
    // A wait of 700 s would leave -100, which is shown as zero.
    shell->waitTime = 700;
    ui.update();
    EXPECT_EQ(textOf(ui, "nxtPhysicalTimerTF"), "00:00");
    tapPart(part(ui, "physicalPowerBtn"));
    EXPECT_NE(top<PanelPowerShop>(), nullptr) << "the add button opens the shop";

    Global::gameStats->setCurPhysicalPower(5);
    // No update call is made here: one frame is enough for the display to pick up the changed
    // hearts.
    frame();
    EXPECT_EQ(textOf(ui, "curPhysicalPowerTF"), "5/5");
    EXPECT_EQ(textOf(ui, "nxtPhysicalTimerTF"), "MAX");
    EXPECT_FALSE(ui.addButton()->pointerEnabled());
}

// One heart costs 5000 and a fill 20000, and a fill from 1 costs the same as one from 0. Each
// price is tried one short and exact. The buy is called directly, and curBuyType takes the
// requested kind even when the buy is refused.
TEST_F(Hearts, BuyTable) {
    struct Case { int cash; int hearts; int kind; int cashAfter; int heartsAfter; bool bought; };
    const Case cases[] = {
        {4999, 4, PanelPowerShop::BUY_ONE, 4999, 4, false},
        {5000, 4, PanelPowerShop::BUY_ONE, 0, 5, true},
        {5000, 3, PanelPowerShop::BUY_ONE, 0, 4, true},
        {19999, 1, PanelPowerShop::BUY_FILL, 19999, 1, false},
        {20000, 1, PanelPowerShop::BUY_FILL, 0, 5, true},
        {20000, 0, PanelPowerShop::BUY_FILL, 0, 5, true},
        {50000, 5, PanelPowerShop::BUY_ONE, 50000, 5, false},   // at the maximum: refused, nothing charged
        {50000, 5, PanelPowerShop::BUY_FILL, 50000, 5, false},
    };
    startReturning();
    for (const Case& c : cases) {
        // The stats are set before the shop opens, because a shop locks its buttons on opening
        // when the hearts are already at five.
        Global::gameStats->setCash(c.cash);
        Global::gameStats->setCurPhysicalPower(c.hearts);
        auto* shop = openShop();
        EXPECT_EQ(shop->buy(c.kind), c.bought) << c.cash << " " << c.hearts << " " << c.kind;
        EXPECT_EQ(shop->curBuyType, c.kind);
        EXPECT_EQ(Global::gameStats->cash(), c.cashAfter);
        EXPECT_EQ(Global::gameStats->curPhysicalPower(), c.heartsAfter);
        GameStats stored;
        stored.load();
        EXPECT_EQ(stored.cash(), c.bought ? c.cashAfter : stored.cash()) << "a buy is saved";
    }
}

TEST_F(Hearts, AfterAFillBothBuyButtonsStayInert) {
    startReturning([](GameStats& s) {
        // 60000 pays for the fill and leaves 40000, enough for either button again, so the later
        // taps must be stopped by the lock and not by a lack of gold.
        s.setCash(60000);
        s.setCurPhysicalPower(1);
    });
    auto* shop = openShop();
    EXPECT_EQ(shop->currentFrame(), 2) << "the face with the gold prices";
    EXPECT_FALSE(display(*shop).addButton()->visible());
    tapPart(part(*shop, "btn2"));
    EXPECT_EQ(Global::gameStats->cash(), 40000);
    EXPECT_EQ(Global::gameStats->curPhysicalPower(), 5);
    tapPart(part(*shop, "btn1"));
    tapPart(part(*shop, "btn2"));
    EXPECT_EQ(Global::gameStats->cash(), 40000);
    EXPECT_FALSE(part(*shop, "btn1").pointerEnabled());

    auto* full = openShop();
    EXPECT_FALSE(part(*full, "btn1").pointerEnabled()) << "a shop opened at the maximum is locked at once";
    tapPart(part(*full, "backBtn"));
    EXPECT_EQ(top<PanelPowerShop>(), nullptr);
}

TEST_F(Hearts, NoHeartsOffersTheShopAndABuyStartsNoRun) {
    startReturning([](GameStats& s) {
        // Exactly the price of one heart, so the buy takes the player from none to one.
        s.setCash(5000);
        s.setCurPhysicalPower(0);
    });
    tapPart(part(dynamic_cast<vh::DisplayObjectContainer&>(*shell->panel(Varnholt::PANEL_HOME)), "startGameBtn"));
    frame();
    auto* detail = screen<DetailPanelParent>(Varnholt::PANEL_DETAIL);
    ASSERT_NE(detail, nullptr);
    // With no hearts, the start button on the detail panel raises the prompt, and confirming that
    // opens the shop.
    tapPart(part(*detail, "startGameBtn"));
    auto* dialog = top<PanelAlertPrompt>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOf(*dialog, "titleTF"), "提示");
    EXPECT_EQ(textOf(*dialog, "promptTF"), "生命值不足,是否购买？");
    tapPart(part(*dialog, "btnConfirm"));
    auto* shop = top<PanelPowerShop>();
    ASSERT_NE(shop, nullptr);
    tapPart(part(*shop, "btn1"));
    EXPECT_EQ(Global::gameStats->curPhysicalPower(), 1);
    tapPart(part(*shop, "backBtn"));
    frames(3);
    // The refused start is not remembered: after the buy the player has to press start again, and
    // that press opens the session and closes the detail panel.
    EXPECT_EQ(count("newSession"), 0) << "the buy does not start the run";
    tapPart(part(*detail, "startGameBtn"));
    EXPECT_EQ(count("newSession"), 1);
    EXPECT_EQ(shell->panel(Varnholt::PANEL_DETAIL), nullptr);
}

TEST_F(Hearts, AShopThatIsGoneIsNeverCalledBack) {
    startReturning([](GameStats& s) { s.setCurPhysicalPower(2); });
    std::weak_ptr<vh::DisplayObject> weak;
    {
        auto* shop = openShop();
        // Held weakly so that the test itself does not keep the shop alive; the pointer expires
        // once its last owner has let go.
        weak = shop->self();
        tapPart(part(*shop, "backBtn"));
    }
    shell->showPowerShop();  // the shell lets go of the old shop
    auto* second = top<PanelPowerShop>();
    // This shop is taken down by hand, without its back button, before a third is opened. The
    // heart change, the frames and the timer call that follow must then pass without reaching a
    // shop that has gone.
    second->dispose();
    ScreenParts::detach(*second);
    shell->showPowerShop();
    Global::gameStats->setCurPhysicalPower(3);
    frames(3);
    shell->onTimerComplete();
    EXPECT_TRUE(weak.expired());
}

}  // namespace
