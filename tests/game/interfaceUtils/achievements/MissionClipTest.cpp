/*
 * Takes a mission entry through arrival, text display, purchase and completion on a test stage.
 * The fixture places a MissionClip, gives it a mission from MissionsManager::chosenMissions and
 * then initialises it; an entry can also begin in its standing state. Events sent through the
 * shared EvntMed go into one list, so a test can compare their order as well as their presence.
 * Presses go through the stage's pointer, so they depend on the button's position and active
 * state, while direct calls to buyMe do not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/EventCache.h"
#include "game/interfaceUtils/achievements/AchievementEvent.h"
#include "game/interfaceUtils/achievements/MissionClip.h"
#include "game/support/PopupWidgetsFixture.h"

using namespace varnholt;
using namespace varnholt::test;

namespace {

// The listeners outlive a single call because they sit in the shared dispatcher, so their ids are
// kept here for TearDown.
struct MissionEntry : PopupWidgets {
    std::vector<std::string> heard;
    std::vector<vh::ListenerId> ids;

    void listen() {
        for (const char* type : {"checkIfRemove", AchievementEvent::MY_TYPE, "updateMissions", "missionBought"})
            ids.push_back(EvntMed::inst().addEventListener(type, [this](vh::Event& e) {
                std::string line = e.type();
                // Only a StringProxyEvent adds its payload. "checkIfRemove" therefore appears as
                // "checkIfRemove <title>", and the other types as the bare type name.
                if (auto* s = dynamic_cast<StringProxyEvent*>(&e)) line += " " + s->str;
                heard.push_back(line);
            }));
    }
    void TearDown() override {
        // The handlers capture this fixture, so they must leave the shared dispatcher before the
        // fixture is destroyed.
        for (auto id : ids) EvntMed::inst().removeListener(id);
        PopupWidgets::TearDown();
    }
    vh::Ref<MissionClip> entry(const vh::Ref<MissionVO>& mission, bool standing = false) {
        auto made = place<MissionClip>("w.missionClip");
        made->update(mission);
        // The standing state must be chosen before init; the first test then finds the label
        // "shown" instead of "show".
        if (standing) made->show2();
        made->init();
        return made;
    }
    // A press on the buy button, through the stage's pointer.
    void pressBuy(const MissionClip& e) {
        // The bounds are taken in stage coordinates, so the press still hits the button after a
        // test has moved the entry.
        auto bounds = e.buyButton()->getBounds(stage.get());
        const double x = bounds.x + bounds.width / 2, y = bounds.y + bounds.height / 2;
        stage->pointerMove(x, y);
        stage->pointerDown(x, y);
        stage->pointerUp(x, y);
    }
};

TEST_F(MissionEntry, ArrivesOrStandsAndStartsWithItsBuyButtonOff) {
    auto mission = MissionsManager::chosenMissions[0];
    auto arriving = entry(mission);
    EXPECT_EQ(arriving->currentLabel(), "show");
    EXPECT_TRUE(arriving->isPlaying());
    auto standing = entry(mission, true);
    EXPECT_EQ(standing->currentLabel(), "shown");
    for (auto* e : {arriving.get(), standing.get()}) {
        ASSERT_TRUE(e->buyButton());
        EXPECT_FALSE(e->buyButton()->isActive);
        EXPECT_FALSE(e->isActive) << "the entry itself takes no presses";
        EXPECT_DOUBLE_EQ(e->alpha(), 1.0) << "a mission entry keeps its alpha";
    }
}

TEST_F(MissionEntry, ShowsTheTextsOfTheMissionInfo) {
    auto mission = MissionsManager::chosenMissions[0];
    mission->total = 12;
    // 3 of 12 gives the "25" expected in the percent field below.
    mission->advancement = 3;
    mission->reward = 1500;
    mission->getInfosFunction = &FPI::getMissionInfo;
    auto e = entry(mission);
    auto& inside = body(*e);
    const AchievementVO::Infos info = FPI::getMissionInfo(*mission);
    EXPECT_EQ(text(inside, "reward"), info.reward);
    EXPECT_EQ(text(inside, "advancement"), info.advancement);
    EXPECT_EQ(text(inside, "description"), info.description);
    EXPECT_EQ(text(inside, "total"), "12");
    EXPECT_EQ(text(inside, "percent"), "25");

    mission->getInfosFunction = nullptr;
    // The texts are written by update, not bound to the mission. Without an argument it rereads
    // the mission the entry already has.
    e->update();
    EXPECT_EQ(text(inside, "reward"), "1500") << "without info the mission's own reward";
    EXPECT_EQ(text(inside, "advancement"), "3");
    EXPECT_EQ(text(inside, "description"), mission->description.value_or(""));
}

TEST_F(MissionEntry, BuyingMarksTheMissionAchievedAndAnnouncesIt) {
    auto mission = MissionsManager::chosenMissions[1];
    ASSERT_FALSE(mission->achieved);
    auto e = entry(mission, true);
    auto other = entry(MissionsManager::chosenMissions[2], true);
    // Moves this entry away from the other one, so that the press lands on its own button.
    e->setY(100);
    listen();
    pressBuy(*e);
    EXPECT_TRUE(heard.empty()) << "the buy button starts disabled";

    e->checkIfCanBeBought(true);
    // The second button is switched on too; otherwise finding it off after the purchase would
    // prove nothing.
    other->checkIfCanBeBought(true);
    EXPECT_TRUE(e->buyButton()->isActive);
    pressBuy(*e);
    EXPECT_TRUE(mission->achieved);
    EXPECT_EQ(heard, (std::vector<std::string>{"checkIfRemove " + mission->title, AchievementEvent::MY_TYPE,
                                                 "updateMissions", "missionBought"}));
    EXPECT_FALSE(e->buyButton()->isActive);
    EXPECT_FALSE(other->buyButton()->isActive) << "\"missionBought\" turns every buy button off";

    heard.clear();
    // A direct call goes round the disabled button, so here the mission's achieved state has to
    // stop the purchase.
    e->buyMe();
    EXPECT_TRUE(heard.empty()) << "an achieved mission is not bought again";

    e->checkIfCanBeBought(true);
    e->checkIfCanBeBought(false);
    EXPECT_FALSE(e->buyButton()->isActive);
}

TEST_F(MissionEntry, CompletionSendsFinishShowingAndTakesTheEntryAway) {
    auto e = entry(MissionsManager::chosenMissions[0], true);
    int finished = 0;
    e->addEventListener(MissionClip::FINISH_SHOWING, [&](vh::Event&) {
        ++finished;
        EXPECT_NE(e->parent(), nullptr) << "sent before the entry leaves";
    });
    e->showCompleted();
    EXPECT_EQ(e->currentLabel(), "completed");
    // The limit of 60 frames turns an entry that never leaves into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 60 && e->parent(); ++i) frame();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(e->parent(), nullptr);

    // Listening starts only now, so the list holds nothing from the completion. A purchase by the
    // removed entry would add further lines after "missionBought".
    listen();
    EvntMed::inst().dispatchEvent(EventCache::event("missionBought"));  // heard by no gone entry
    e->buyMe();
    EXPECT_EQ(heard, (std::vector<std::string>{"missionBought"})) << "a gone entry buys nothing";
}

}  // namespace
