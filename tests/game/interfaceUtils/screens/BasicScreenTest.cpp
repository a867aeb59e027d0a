/*
 * Follows pages and screens through show and hide: when their callbacks run, how a group keeps one
 * screen shown, and what happens to visibility, frame and position. Callbacks write into the
 * fixture's log, so both their number and their order can be compared. Screens whose symbol has
 * show and hide sections are stepped frame by frame, while plain ones change at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/interfaceUtils/InterfaceMain.h"
#include "game/interfaceUtils/screens/BasicScreen.h"
#include "game/support/ToolkitFixture.h"

using namespace varnholt;
using vh::Ref;

namespace {

struct Screens : test::ToolkitFixture {
    std::vector<std::string> log;
    Page::Callback note(std::string what) {
        return [this, what](InterfaceItem&) { log.push_back(what); };
    }
};

TEST_F(Screens, PageCallsOnlyOnARealChangeOfState) {
    auto page = make<Page>("t.page");
    page->hide();
    page->setVisible(false);
    page->show();
    EXPECT_TRUE(page->shown) << "no fctS2 and no show function: it shows without a call";
    EXPECT_TRUE(page->visible());

    // The page is already shown when the callbacks arrive, so the next show logs nothing; of the
    // two hides only the first is a change.
    page->setShowFunction(note("show"));
    page->setHideFunction(note("hide"));
    page->show();
    page->hide();
    page->hide();
    EXPECT_EQ(log, (std::vector<std::string>{"hide"}));
    EXPECT_TRUE(page->visible()) << "a page leaves its visibility to subclasses";
}

TEST_F(Screens, PageResolvesItsNamedCallbacksAtInit) {
    FrontMethods::add("resumeGame0", note("resume"));
    FrontMethods::add("closeGameplayPopup", note("close"));
    auto page = make<Page>("t.page");
    // fctS2 and fctH2 hold only names. init looks them up among the registered methods, so they
    // must be registered before it and have no effect until then.
    page->fctS2 = "resumeGame0";
    page->fctH2 = "closeGameplayPopup";
    page->show();
    page->hide();
    EXPECT_TRUE(log.empty()) << "not resolved before init";
    page->init();
    EXPECT_TRUE(page->inited());
    page->show();
    page->hide();
    EXPECT_EQ(log, (std::vector<std::string>{"resume", "close"}));

    auto unknown = make<Page>("t.page");
    // An unknown name leaves the page without a callback, and it can still be shown.
    unknown->fctS2 = "noSuchMethod";
    unknown->init();
    unknown->show();
    EXPECT_TRUE(unknown->shown);
}

TEST_F(Screens, ShowingAPageOfAGroupHidesTheOtherShownOne) {
    auto ui = vh::make<InterfaceMain>();
    std::vector<Ref<BasicScreen>> tabs;
    for (int i = 0; i < 3; ++i) {
        auto s = make<BasicScreen>("t.plainScreen");
        s->group = "tabs";
        s->setHideFunction(note("hide" + std::to_string(i)));
        ui->addItem(s);
        tabs.push_back(s);
    }
    tabs[0]->show();
    // Showing the second tab hides the first through its normal hide, callback included. The third
    // was never shown, so it logs nothing.
    tabs[1]->show();
    EXPECT_EQ(log, (std::vector<std::string>{"hide0"}));
    EXPECT_FALSE(tabs[0]->visible());
    EXPECT_TRUE(tabs[1]->shown);
    tabs[1]->show();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(Screens, TimelineDrivenScreenShowsHidesAndParks) {
    auto screen = make<BasicScreen>("t.screen");
    stage->addChild(screen);
    ASSERT_TRUE(screen->timelineDriven());
    EXPECT_NE(screen->theSymb, nullptr);
    EXPECT_FALSE(screen->visible());
    EXPECT_FALSE(screen->isPlaying());

    int shows = 0;
    screen->setShowFunction([&](InterfaceItem&) { ++shows; });
    // Moved away on purpose: show must bring the screen back to 0, just as it later does from the
    // parking position.
    screen->setX(50);
    screen->show();
    EXPECT_TRUE(screen->visible());
    EXPECT_EQ(screen->x(), 0);
    EXPECT_EQ(screen->currentFrame(), 1);
    // More frames than the show section has, to prove that it stops at 10 and does not run on into
    // the hide section at 11.
    frames(15);
    EXPECT_EQ(screen->currentFrame(), 10) << "the art stops at the end of its show section";

    screen->show(true);
    EXPECT_EQ(screen->currentFrame(), 1) << "a forced show replays the show section";
    EXPECT_EQ(shows, 1) << "without calling back again";
    frames(10);

    screen->hide();
    EXPECT_FALSE(screen->shown);
    EXPECT_EQ(screen->currentFrame(), 11);
    EXPECT_TRUE(screen->visible()) << "visible while the hide section plays";
    // Nine steps lead from frame 11 to 20, the end of the hide section; only there does the screen
    // turn invisible, stop and park.
    frames(9);
    EXPECT_EQ(screen->currentFrame(), 20);
    EXPECT_FALSE(screen->visible());
    EXPECT_FALSE(screen->isPlaying());
    EXPECT_EQ(screen->x(), BasicScreen::PARK_POSITION);
    EXPECT_EQ(screen->y(), BasicScreen::PARK_POSITION);

    screen->show();
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(screen->x(), 0);
}

TEST_F(Screens, PlainScreenTurnsInvisibleOnHide) {
    auto screen = make<BasicScreen>("t.plainScreen");
    EXPECT_FALSE(screen->timelineDriven());
    EXPECT_EQ(screen->theSymb, nullptr);
    screen->hide();  // not shown: nothing
    screen->show();
    EXPECT_TRUE(screen->visible());
    screen->hide();
    EXPECT_FALSE(screen->visible());
    EXPECT_FALSE(screen->shown);
    EXPECT_EQ(screen->x(), 0) << "only a timeline-driven screen parks";
}

}  // namespace
