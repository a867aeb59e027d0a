/*
 * Checks the screen that lists the current missions, one entry per slot of the static
 * MissionsManager::chosenMissions. When missions are achieved, "updateMissions" starts a rotation:
 * their entries finish one after another, the slots are chosen again and, outside the debrief, new
 * entries arrive before the screen reports that it is ready to quit. In the debrief the rotation
 * starts some time after show(), and the emptied slots get their entries only after hide().
 * Entries move by frames, so the tests run frames until a condition holds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/EventCache.h"
#include "game/interfaceUtils/achievements/CurrentMissionsScreen.h"
#include "game/support/PopupWidgetsFixture.h"

using namespace varnholt;
using namespace varnholt::test;

namespace {

// Places the screen under test and offers ways to read its list and to wait for a rotation to get
// somewhere.
struct MissionsList : PopupWidgets {
    vh::Ref<CurrentMissionsScreen> screen;

    // The debrief flag is set before the caller shows the screen, since show() behaves differently
    // with it.
    CurrentMissionsScreen& make(bool debrief = false) {
        screen = place<CurrentMissionsScreen>("w.missionsScreen");
        screen->isDebriefing = debrief;
        // The screen creates its entries through this factory, here from the test library.
        screen->missionClipClass = [this] { return library.createAs<MissionClip>("w.missionClip"); };
        return *screen;
    }
    vh::DisplayObjectContainer& list() { return body(*screen); }
    // The missions of the entries on the list, bottom child first.
    std::vector<vh::Ref<MissionVO>> listed() {
        std::vector<vh::Ref<MissionVO>> out;
        for (int i = 0; i < list().numChildren(); ++i)
            if (auto e = std::dynamic_pointer_cast<MissionClip>(list().getChildAt(i))) out.push_back(e->mission());
        return out;
    }
    // Tells whether the slots were chosen again: a slot still empty or still holding an achieved
    // mission makes it false.
    static bool slotsFilledWithOpenMissions() {
        for (const auto& m : MissionsManager::chosenMissions)
            if (!m || m->achieved) return false;
        return true;
    }
    // Frames until the condition holds, at most `limit`; the frames taken.
    template <class F>
    int until(F done, int limit = 200) {
        // Reaching the limit fails the test but still returns, so a condition that does not come
        // true cannot hang the run.
        int n = 0;
        while (!done() && n < limit) {
            frame();
            ++n;
        }
        EXPECT_TRUE(done()) << "not reached in " << limit << " frames";
        return n;
    }
};

TEST_F(MissionsList, PopulatesOneStandingEntryPerFilledSlotFromTheLast) {
    auto& s = make();
    // A copy, so it still names the missions after the middle slot is emptied below.
    auto chosen = MissionsManager::chosenMissions;
    ASSERT_EQ(chosen.size(), 3u);
    MissionsManager::chosenMissions[1] = nullptr;
    s.populateMissions();
    // The list is filled from the last slot down, so the mission of slot 2 is the bottom child and
    // that of slot 0 lies above it.
    EXPECT_EQ(listed(), (std::vector<vh::Ref<MissionVO>>{chosen[2], chosen[0]})) << "the empty slot is skipped";
    for (int slot : {0, 2}) {
        ASSERT_TRUE(s.myMissions[slot]);
        EXPECT_EQ(s.myMissions[slot]->currentLabel(), "shown");
        EXPECT_EQ(s.myMissions[slot]->myMaster, screen.get());
    }
    EXPECT_FALSE(s.myMissions[1]);

    EvntMed::inst().dispatchEvent(EventCache::event("populateMissions"));
    ASSERT_TRUE(s.myMissions[1]) << "populating again fills the empty slot, choosing a mission for it";
    EXPECT_EQ(s.myMissions[1]->mission(), MissionsManager::chosenMissions[1]);
    EXPECT_EQ(s.myMissions[1]->currentLabel(), "shown") << "a hidden screen's new entry stands at once";
    EXPECT_EQ(listed().size(), 3u);
}

TEST_F(MissionsList, AchievedMissionsFinishOneAfterAnotherThenNewOnesArrive) {
    auto& s = make();
    s.show();
    ASSERT_EQ(listed().size(), 3u);
    // Own references are needed, because the rotation takes finished entries off the list and puts
    // others into their slots.
    auto firstEntry = s.myMissions[0], lastEntry = s.myMissions[2], keptEntry = s.myMissions[1];
    auto first = firstEntry->mission(), last = lastEntry->mission(), kept = keptEntry->mission();
    MissionsManager::mission(first->title);
    MissionsManager::mission(last->title);

    EvntMed::inst().dispatchEvent(EventCache::event("updateMissions"));
    EXPECT_TRUE(s.rotating());
    EXPECT_FALSE(s.readyToQuit);
    EXPECT_EQ(firstEntry->currentLabel(), "completed");
    EXPECT_NE(lastEntry->currentLabel(), "completed") << "the second waits for the first";
    // Two missions are achieved: one is finishing now and the other is the single one waiting.
    EXPECT_EQ(s.waitingToFinish(), 1u);

    until([&] { return firstEntry->parent() == nullptr; });
    EXPECT_EQ(lastEntry->currentLabel(), "completed") << "started by the first one's finishShowing";
    until([&] { return s.readyToQuit; });
    EXPECT_EQ(lastEntry->parent(), nullptr);
    EXPECT_FALSE(s.rotating());
    EXPECT_EQ(s.currentLabel(), "readyToQuit");

    EXPECT_TRUE(slotsFilledWithOpenMissions()) << "the slots were chosen again";
    // The slot whose mission was not achieved keeps the very same entry through the rotation.
    EXPECT_EQ(s.myMissions[1], keptEntry);
    for (int slot : {0, 2}) {
        SCOPED_TRACE(slot);
        ASSERT_TRUE(s.myMissions[slot]);
        EXPECT_EQ(s.myMissions[slot]->mission(), MissionsManager::chosenMissions[slot]);
        EXPECT_EQ(s.myMissions[slot]->currentLabel(), "show") << "a shown screen's new entry arrives";
    }
    EXPECT_TRUE(first->chosen) << "outside the debrief the chosen mark stays";
    EXPECT_EQ(listed().size(), 3u);
}

TEST_F(MissionsList, BuyingThroughAnEntryRotatesIt) {
    auto& s = make();
    s.show();
    auto entry = s.myMissions[2];
    auto bought = entry->mission();
    // Makes the entry's buy button usable, as a player with enough to pay would find it, before
    // the press.
    entry->checkIfCanBeBought(true);
    entry->buyButton()->select();  // the button's press
    EXPECT_TRUE(bought->achieved);
    EXPECT_EQ(entry->currentLabel(), "completed");
    until([&] { return s.readyToQuit; });
    ASSERT_TRUE(s.myMissions[2]);
    EXPECT_NE(s.myMissions[2]->mission(), bought);
    EXPECT_TRUE(slotsFilledWithOpenMissions());
    for (auto& e : s.myMissions) EXPECT_FALSE(e->buyButton()->isActive) << "\"missionBought\" reached every entry";
}

// The mission is achieved before the screen opens, yet no rotation may run at once.
TEST_F(MissionsList, DebriefRotatesAfterShowAndRefillsAfterHide) {
    auto& s = make(true);
    auto mission = MissionsManager::chosenMissions[1];
    MissionsManager::mission(mission->title);
    s.show();
    auto entry = s.myMissions[1];
    ASSERT_TRUE(entry);
    EXPECT_FALSE(s.rotating()) << "the debrief's rotation waits";
    const int waited = until([&] { return s.rotating() || s.readyToQuit; });
    // The delay must last at least 19 frames, counted from show().
    EXPECT_GE(waited, 19);
    until([&] { return s.readyToQuit; });
    EXPECT_FALSE(mission->chosen) << "in the debrief a leaving mission loses its chosen mark";
    EXPECT_FALSE(s.myMissions[1]) << "no new entry during the debrief";
    // The missions are already chosen anew while the entry is still missing; only the list waits
    // for the hide.
    EXPECT_TRUE(slotsFilledWithOpenMissions());

    s.hide();
    until([&] { return s.myMissions[1] != nullptr; });
    EXPECT_EQ(s.myMissions[1]->mission(), MissionsManager::chosenMissions[1]);
    EXPECT_EQ(s.myMissions[1]->currentLabel(), "shown");
}

TEST_F(MissionsList, ShowDropsEntriesOfEmptySlotsAndUpdatesTheOthers) {
    auto& s = make();
    s.populateMissions();
    auto gone = s.myMissions[0];
    auto replacement = MissionsManager::chosenMissions[1];
    MissionsManager::chosenMissions[0] = nullptr;
    // After the swap slot 2 holds the mission that was in slot 1, so its existing entry must be
    // updated to show that one.
    std::swap(MissionsManager::chosenMissions[1], MissionsManager::chosenMissions[2]);
    s.show();
    EXPECT_FALSE(s.myMissions[0]);
    EXPECT_EQ(gone->parent(), nullptr);
    EXPECT_EQ(s.myMissions[2]->mission(), replacement);
    EXPECT_EQ(listed().size(), 2u);
}

// Disposes twice in different states: first while the debrief's rotation is still waiting for its
// delay, then in the middle of a running rotation.
TEST_F(MissionsList, DisposeEndsTheRotationAndTheDelayedWork) {
    auto& debrief = make(true);
    auto waiting = MissionsManager::chosenMissions[0];
    MissionsManager::mission(waiting->title);
    debrief.show();
    debrief.dispose();
    EXPECT_TRUE(listed().empty());
    // More than twice the 19 frames the debrief is known to wait at least, so a rotation left
    // pending has time to show itself.
    frames(40);
    EXPECT_TRUE(waiting->chosen) << "the delayed rotation did not run";
    EXPECT_FALSE(debrief.readyToQuit);

    auto& s = make();
    s.show();
    // The first entry will be finishing and the second still waiting when the screen is disposed;
    // both must leave the list.
    auto finishing = s.myMissions[0], next = s.myMissions[1];
    MissionsManager::mission(finishing->mission()->title);
    MissionsManager::mission(next->mission()->title);
    EvntMed::inst().dispatchEvent(EventCache::event("updateMissions"));
    ASSERT_EQ(finishing->currentLabel(), "completed");
    s.dispose();
    EXPECT_EQ(finishing->parent(), nullptr);
    EXPECT_EQ(next->parent(), nullptr);
    frames(60);
    // A disposed screen must no longer answer these events, or it would start a new rotation or
    // fill its list again.
    EvntMed::inst().dispatchEvent(EventCache::event("updateMissions"));
    EvntMed::inst().dispatchEvent(EventCache::event("populateMissions"));
    EXPECT_FALSE(s.readyToQuit);
    EXPECT_FALSE(s.rotating());
    EXPECT_TRUE(listed().empty());
}

}  // namespace
