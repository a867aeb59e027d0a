/*
 * Checks the mission table, the choice of missions for the three slots, progress, completion, run
 * resets and the stored state. MissionsManager keeps its state in statics, so most tests start the
 * shell, overwrite the slots or flags directly and then call the manager. Persistence is tested by
 * restarting on the same in-memory store, where only what was written beforehand can come back.
 * Saves are observed by comparing write counts before and after an action. A completed mission is
 * written at once, while ordinary steps wait for a delay counted in frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/interfaceUtils/achievements/AchievementEvent.h"
#include "game/support/ShellStage.h"
#include "platform/core/Rng.h"
#include "platform/store/Json.h"

using namespace varnholt;
using namespace varnholt::test;
using vh::Ref;
using vh::StoreValue;
using Strings = std::vector<std::string>;

namespace {

struct Missions : ShellStage {
    using M = MissionsManager;

    // Linear search by title, giving null for an unknown key. The tests dereference the result
    // directly, so a key used there must exist in the table.
    static Ref<MissionVO> byKey(const std::string& key) {
        for (const auto& m : M::missionsList)
            if (m->title == key) return m;
        return nullptr;
    }
    static Strings slots() {
        Strings keys;
        // An empty slot is reported as "", which keeps the positions of the other slots
        // comparable.
        for (const auto& m : M::chosenMissions) keys.push_back(m ? m->title : "");
        return keys;
    }
    // Puts these missions into the slots, as a stored state would.
    static void slot(const Strings& keys) {
        // Only the slots are replaced. Newly slotted missions are marked chosen, but missions that
        // drop out keep their flag, and nothing is saved here.
        M::chosenMissions.clear();
        for (const auto& k : keys) {
            Ref<MissionVO> m = k.empty() ? nullptr : byKey(k);
            if (m) m->chosen = true;
            M::chosenMissions.push_back(m);
        }
    }
    // Counts the writes of the whole store, so tests compare it with a value taken just before the
    // action.
    int missionWrites() { return memory->writeCount(); }
    // A missing entry becomes a default StoreValue instead of an empty optional.
    StoreValue stored() { return Saver::load("missions").value_or(StoreValue()); }
    // Restarts the application on the same store: the shell goes without saving.
    void restart() {
        // Because stopping does not save, progress still waiting for its delayed write is lost,
        // just as when the application is killed.
        stop();
        start();
    }
};

}  // namespace

TEST_F(Missions, TheTableHas71MissionsIn34GroupsAnd40OpenOnes) {
    start();
    ASSERT_EQ(M::missionsList.size(), 71u);
    EXPECT_EQ(M::groupOrder.size(), 34u);
    int open = 0, english = 0;
    std::set<std::string> openGroups;
    for (const auto& m : M::missionsList) {
        EXPECT_EQ(m->reward, FPI::missionReward(m->difficulty())) << m->title;
        EXPECT_FALSE(m->name);
        // A mission is open only if its group is in neither lock list; being absent from one of
        // them is not enough.
        if (std::find(M::lockedGroups.begin(), M::lockedGroups.end(), m->group) == M::lockedGroups.end() &&
            std::find(M::lockedLockedGroups.begin(), M::lockedLockedGroups.end(), m->group) ==
                M::lockedLockedGroups.end()) {
            ++open;
            openGroups.insert(m->group);
        }
        // Adds 1 for each description containing "monsters". The description is dereferenced
        // unchecked, so each row needs one.
        english += m->description->find("monsters") != std::string::npos;
    }
    EXPECT_EQ(open, 40);
    EXPECT_EQ(openGroups.size(), 16u);
    EXPECT_EQ(english, 2);
    EXPECT_EQ(M::lockedLockedGroups.size(), 18u);
    EXPECT_EQ(M::lockedGroups, (Strings{"speed_bonus_level_q1_1", "speed_bonus_level_q1_2", "speed_bonus_level_q1_3",
                                        "weaponLvMax"}));
    // Rows as the table gives them, texts whose number differs from the target included.
    auto timed = byKey("timed_distance_q2_5");
    EXPECT_EQ(*timed->description, "上升到7,500m只要90秒!");
    EXPECT_EQ(timed->total, 20000);
    EXPECT_EQ(timed->maxToGet, 90);
    EXPECT_EQ(timed->resetCycle, 1);
    EXPECT_EQ(byKey("speed_bonus_level_q1_1")->total, 1);
    EXPECT_EQ(*byKey("monsters_q2_5")->description, "Split apart 75 in a row monsters without getting hit!");
    EXPECT_EQ(*byKey("speed_q1_2")->description, "速度提升上限！");
    auto weapon = byKey("weaponLvMax");
    EXPECT_EQ(weapon->difficulty(), 6);
    EXPECT_EQ(weapon->reward, 20000);
    EXPECT_EQ(weapon->iconName, "maxWeapon");
    EXPECT_EQ(M::missionsList.back(), weapon);
}

TEST_F(Missions, AFreshStartTakesThreeOfTheFourEasiestMissions) {
    const Strings easiest = {"monsters_q1_g1_0", "timed_distance_q1_0", "launches_q1_0", "gold_q1_0"};
    // The scripted values cover the bottom, middle and top of the random range, where an index
    // into the candidates could go wrong at either end.
    for (double r : {0.0, 0.5, 0.99}) {
        // The script has to be in place before start, because starting is what fills the slots.
        vh::Rng::script({r, r, r});
        start();
        Strings keys = slots();
        ASSERT_EQ(keys.size(), 3u);
        for (const auto& k : keys) {
            EXPECT_NE(std::find(easiest.begin(), easiest.end(), k), easiest.end()) << k;
            EXPECT_TRUE(byKey(k)->chosen);
        }
        // A set drops duplicates, so a size of 3 means that three different missions were taken.
        EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), 3u);
        EXPECT_EQ(M::missionLevel, 0);
        EXPECT_EQ(stored().find("chosenMissions")->asList().size(), 3u);
        stop();
        // Without removing the entry, the next round would load these slots instead of making a
        // fresh choice.
        memory->remove("missions");
    }
}

TEST_F(Missions, WhenEveryOfferIsHarderTheEasiestIsTakenAndTheLevelRises) {
    start();
    slot({});
    // A chosen mission is not offered again, so the flags left by start are cleared to make the
    // whole table available.
    for (const auto& m : M::missionsList) m->chosen = false;
    for (const char* k : {"monsters_q1_g1_0", "timed_distance_q1_0", "launches_q1_0", "gold_q1_0"})
        byKey(k)->achieved = true;
    M::missionLevel = 0;
    // From the first group: "monsters_q1_g1_2" (2), then "monsters_q1_g2_1" (1), then
    // "timed_distance_q1_1" (1, not easier, so the first stays).
    vh::Rng::script({0.0});
    // With no slots present, the chosen mission is appended as the first one. The level then moves
    // from 0 to 1, the difficulty of the mission taken.
    ASSERT_TRUE(M::chooseAMission());
    EXPECT_EQ(slots(), (Strings{"monsters_q1_g2_1"}));
    EXPECT_EQ(M::missionLevel, 1);
}

TEST_F(Missions, AfterTheFortyOpenMissionsTheWeaponMissionComesWithTheWeaponLevel) {
    start();
    // This value must reappear as the weapon mission's advancement: it enters its slot at 4, not
    // at 0.
    Global::gameStats->damage = 4;
    // Marks the open missions as both achieved and chosen, so none of them can be offered and the
    // accomplished count reaches 40.
    for (const auto& m : M::missionsList)
        if (m->group != "weaponLvMax" &&
            std::find(M::lockedLockedGroups.begin(), M::lockedLockedGroups.end(), m->group) ==
                M::lockedLockedGroups.end())
            m->achieved = m->chosen = true;
    ASSERT_EQ(M::numberOfAccomplishedMissions(), 40);
    // The gap is in the middle to show that the chooser fills it in place and leaves both
    // neighbours where they are.
    slot({"gold_q1_3", "", "items_q1_3"});
    M::chooseMissions();
    EXPECT_TRUE(M::lockedGroups.empty());
    EXPECT_EQ(slots(), (Strings{"gold_q1_3", "weaponLvMax", "items_q1_3"}));
    EXPECT_EQ(byKey("weaponLvMax")->advancement, 4);
}

TEST_F(Missions, WithNothingLeftToOfferAnEmptySlotStaysAndTheStateIsStillSaved) {
    start();
    // With every mission marked chosen there is no candidate left for the empty slot.
    for (const auto& m : M::missionsList) m->chosen = true;
    slot({"gold_q1_0", "", "items_q1_1"});
    const int writes = missionWrites();
    M::chooseMissions();
    EXPECT_EQ(slots(), (Strings{"gold_q1_0", "", "items_q1_1"}));
    // One write is expected even though no slot changed.
    EXPECT_EQ(missionWrites(), writes + 1);
    EXPECT_EQ(stored().find("chosenMissions")->asList()[1].asText(), "");
}

TEST_F(Missions, ProgressByGroupGoesToTheLaterSlotAndByKeyToThatMission) {
    start();
    // Slots 0 and 2 hold missions of the same group, so a lookup by group has two matches and
    // returns the one in slot 2.
    slot({"survival_q1_2", "gold_q1_0", "survival_q1_1"});
    EXPECT_EQ(M::getMissionInChosen("survival_q1")->title, "survival_q1_1");
    // The full key picks exactly this mission. Ten steps of one complete it, while the other
    // mission of its group in slot 2 stays at 0.
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(M::incrementMission("survival_q1_2"));
    EXPECT_TRUE(byKey("survival_q1_2")->achieved);
    EXPECT_EQ(byKey("survival_q1_1")->advancement, 0);
    EXPECT_FALSE(byKey("survival_q1_1")->achieved);
    // An achieved mission answers but does not change; an unknown name does not answer.
    EXPECT_TRUE(M::incrementMission("survival_q1_2", 5));
    EXPECT_EQ(byKey("survival_q1_2")->advancement, 10);
    // No slot holds a mission of this group, so the call answers false.
    EXPECT_FALSE(M::incrementMission("bombs_q1"));
    EXPECT_TRUE(M::showMissions());
    // A fractional step is cut; locked progress answers nothing.
    EXPECT_TRUE(M::incrementMission("gold_q1", 2.9));
    EXPECT_EQ(byKey("gold_q1_0")->advancement, 2);
    M::progressLocked = true;
    EXPECT_FALSE(M::incrementMission("gold_q1"));
    EXPECT_FALSE(M::mission("gold_q1"));
    // The lock stops progress but not a reset: the advancement goes from 2 to 0 while
    // progressLocked is still true.
    M::resetMission("gold_q1");
    EXPECT_EQ(byKey("gold_q1_0")->advancement, 0);
}

TEST_F(Missions, ACompletionIsAnnouncedAndSavedAtOnce) {
    start();
    slot({"launches_q1_0", "gold_q1_0", "monsters_q1_g1_0"});
    std::vector<Ref<AchievementVO>> won;
    EvntMed::inst().addEventListener(AchievementEvent::MY_TYPE, shell.get(), [&](vh::Event& e) {
        // The cast to a reference throws if the event has another type, so a wrong event cannot
        // pass unnoticed.
        auto& a = dynamic_cast<AchievementEvent&>(e);
        EXPECT_FALSE(a.retroactiveCheck);
        won.push_back(a.achievement);
    });
    std::vector<Ref<MissionVO>> popped;
    M::registerPopupClip([&](const Ref<MissionVO>& m) { popped.push_back(m); });
    // Taken after the slots are set, so that the difference below counts only the write caused by
    // the completion.
    const int writes = missionWrites();
    // A single step completes this mission, so the write, the event and the pop-up call must all
    // have happened by the time the call returns.
    EXPECT_TRUE(M::incrementMission("launches_q1"));
    EXPECT_EQ(missionWrites(), writes + 1);
    ASSERT_EQ(won.size(), 1u);
    EXPECT_EQ(won[0], byKey("launches_q1_0"));
    EXPECT_EQ(popped.size(), 1u);
    EXPECT_FALSE(M::savePending());
    // Reporting the achieved mission again still answers true, but the count of events below must
    // stay at 1.
    EXPECT_TRUE(M::mission("launches_q1"));
    EXPECT_EQ(won.size(), 1u);
}

TEST_F(Missions, ASeriesOfStepsIsSaved150FramesOfGenericAfterItsLast) {
    start();
    slot({"gold_q1_0", "monsters_q1_g1_0", "launches_q1_0"});
    const int writes = missionWrites();
    // Each step restarts the delay, so twenty steps spread over twenty frames produce no write
    // yet.
    for (int i = 0; i < 20; ++i) {
        M::incrementMission("monsters_q1_g1");
        frame();
    }
    EXPECT_EQ(missionWrites(), writes);
    // A pause does not strand the save: it counts frames of "generic".
    FrameMaster::instance().setCurrentMode("paused");
    // One frame has already passed since the last step. With a delay of 150 this adds 148 and
    // reaches 149, just short of the save; the two frames below pass the limit.
    frames(MissionsManager::SAVE_DELAY - 2);
    EXPECT_EQ(missionWrites(), writes);
    frames(2);
    EXPECT_EQ(missionWrites(), writes + 1);
    // The first stored mission is "monsters_q1_g1_0", and its 20 steps arrive together in one
    // write.
    EXPECT_EQ(stored().find("missions")->asList()[0].find("advancement")->asNumber(), 20);
    // Another full delay without a new step must not write again.
    frames(MissionsManager::SAVE_DELAY);
    EXPECT_EQ(missionWrites(), writes + 1);
}

TEST_F(Missions, ClearingARunWritesAPendingSave) {
    start();
    slot({"gold_q1_0", "monsters_q1_g1_0", "launches_q1_0"});
    // 300 does not complete the mission, so the step only leaves a save pending, which the next
    // line confirms.
    M::incrementMission("gold_q1", 300);
    ASSERT_TRUE(M::savePending());
    Global::fpi->gotoShop();
    EXPECT_FALSE(M::savePending());
    // The restart drops the state held in memory, so the 300 read below can only come from the
    // write made by gotoShop.
    restart();
    EXPECT_EQ(byKey("gold_q1_0")->advancement, 300);
}

TEST_F(Missions, RunStartsClearOnlyTheMissionsThatCountWithinARun) {
    start();
    // The first mission counts within a run and the second across runs. Both start from 12, so the
    // two resets show the difference.
    slot({"monsters_q1_g2_1", "monsters_q1_g1_0", ""});
    byKey("monsters_q1_g2_1")->advancement = 12;
    byKey("monsters_q1_g1_0")->advancement = 12;
    M::resetChosenMissions();
    M::resetChosenMissions();
    EXPECT_EQ(byKey("monsters_q1_g2_1")->advancement, 0);
    // For a mission with a cycle of one run, the counter is back at 1 after each reset. For the
    // other it only counts down: 0, -1, -2.
    EXPECT_EQ(byKey("monsters_q1_g2_1")->currentResetCycle, 1);
    EXPECT_EQ(byKey("monsters_q1_g1_0")->advancement, 12);
    EXPECT_EQ(byKey("monsters_q1_g1_0")->currentResetCycle, -2);
    // A broken streak clears at once and keeps a win; a forced reset clears the win too.
    auto m = byKey("monsters_q1_g1_0");
    m->achieved = true;
    m->reset(false, true);
    EXPECT_TRUE(m->achieved);
    EXPECT_EQ(m->advancement, 0);
    EXPECT_EQ(m->currentResetCycle, 0);
    // The first argument forces the win to be cleared as well; with false, as above, only the
    // progress went.
    m->reset(true, true);
    EXPECT_FALSE(m->achieved);
}

TEST_F(Missions, TheStoreHoldsEverythingAcrossAKill) {
    start();
    slot({"gold_q1_0", "", "monsters_q1_g1_0"});
    M::removeMission("gold_q1_0");
    // The slots are set again by hand, leaving the first one empty for the restart to refill.
    slot({"", "timed_distance_q1_0", "monsters_q1_g1_0"});
    M::missionLevel = 2;
    M::unlockGroup("weaponLvMax");
    // The level and the unlocked group were changed above without a save of their own; they reach
    // the store with this one, since the stored state includes them.
    M::incrementMission("monsters_q1_g1", 75);  // completed: saved at once
    // The reset comes before the steps below, so it cannot clear them. It takes the completed
    // mission's counter from 0 to -1, the value expected after the restart.
    M::resetChosenMissions();
    M::incrementMission("timed_distance_q1", 7);  // a step: saved 150 frames later
    frames(MissionsManager::SAVE_DELAY);
    // This step makes 8 in memory, but its delay never runs out, so the restart brings back 7.
    M::incrementMission("timed_distance_q1", 1);  // killed before its save
    restart();
    EXPECT_TRUE(byKey("monsters_q1_g1_0")->achieved);
    EXPECT_EQ(byKey("monsters_q1_g1_0")->currentResetCycle, -1);
    EXPECT_EQ(byKey("timed_distance_q1_0")->advancement, 7);
    EXPECT_EQ(M::missionLevel, 2);
    // Four locked groups at the start, minus the one unlocked above.
    EXPECT_EQ(M::lockedGroups.size(), 3u);
    // The empty slot was refilled by the chooser at the start.
    Strings keys = slots();
    EXPECT_EQ(keys[1], "timed_distance_q1_0");
    EXPECT_EQ(keys[2], "monsters_q1_g1_0");
    EXPECT_NE(keys[0], "");
}

TEST_F(Missions, TheStoredFormIsPlainJsonWithTheRecordsFields) {
    start();
    const std::string text = vh::Json::encode(stored());
    // Going through text and back shows that the state survives as JSON, not just as a value in
    // memory.
    auto back = vh::Json::decode(text);
    ASSERT_TRUE(back.value) << back.error;
    const StoreValue& v = *back.value;
    EXPECT_EQ(v.find("version")->asNumber(), MissionsManager::STORE_VERSION);
    for (const char* key : {"missions", "missionLevel", "lockedGroups", "lockedLockedGroups", "chosenMissions"})
        EXPECT_NE(v.find(key), nullptr) << key;
    // at throws on an empty list, where an index would be undefined behaviour.
    const StoreValue& first = v.find("missions")->asList().at(0);
    for (const char* key : {"title", "achieved", "advancement", "currentResetCycle", "chosen", "collected", "group",
                            "description", "total", "maxToGet", "resetCycle", "iconName", "name", "shown"})
        EXPECT_NE(first.find(key), nullptr) << key;
    EXPECT_EQ(first.find("title")->asText(), "monsters_q1_g1_0");
    // A missing name is written as an explicit null, so the field is present in either case.
    EXPECT_TRUE(first.find("name")->isNull());
}

TEST_F(Missions, EveryStoredValueIsCheckedOnLoad) {
    // Each case damages a valid stored state with spoil and, after a restart, uses check to see
    // what the load made of it.
    struct Case {
        const char* what;
        std::function<void(StoreValue&)> spoil;
        std::function<void()> check;
    };
    // Returns a reference into the given value, so a change made through it ends up in what is
    // saved. An unknown key throws, since otherwise the case would run on undamaged data and prove
    // nothing.
    auto entry = [](StoreValue& v, const std::string& key) -> StoreValue& {
        for (StoreValue& m : v.find("missions")->mutableList())
            if (m.find("title")->asText() == key) return m;
        throw std::runtime_error("no " + key);
    };
    const Case cases[] = {
        {"a level out of range", [](StoreValue& v) { v.set("missionLevel", 9); },
         [] { EXPECT_EQ(M::missionLevel, 0); }},
        {"a level that is no whole number", [](StoreValue& v) { v.set("missionLevel", 2.5); },
         [] { EXPECT_EQ(M::missionLevel, 0); }},
        {"a lock list of numbers", [](StoreValue& v) { v.set("lockedGroups", StoreValue::list({1, 2})); },
         [] { EXPECT_EQ(M::lockedGroups.size(), 4u); }},
        {"a negative progress", [&](StoreValue& v) { entry(v, "gold_q1_0").set("advancement", -50); },
         [] { EXPECT_EQ(byKey("gold_q1_0")->advancement, 0); }},
        {"a progress of the wrong type", [&](StoreValue& v) { entry(v, "gold_q1_0").set("advancement", "lots"); },
         [] { EXPECT_EQ(byKey("gold_q1_0")->advancement, 0); }},
        {"a run cycle out of step", [&](StoreValue& v) { entry(v, "timed_distance_q1_0").set("currentResetCycle", -3); },
         [] { EXPECT_EQ(byKey("timed_distance_q1_0")->currentResetCycle, 1); }},
        {"a mission twice in the slots",
         [](StoreValue& v) { v.set("chosenMissions", StoreValue::list({"gold_q1_0", "gold_q1_0", "launches_q1_0"})); },
         [] {
             // The first occurrence keeps its slot. The duplicate is dropped and its slot refilled
             // with another mission.
             Strings k = slots();
             EXPECT_EQ(k[0], "gold_q1_0");
             EXPECT_NE(k[1], "gold_q1_0");
             EXPECT_NE(k[1], "");
         }},
        {"more than three slots",
         [](StoreValue& v) {
             v.set("chosenMissions", StoreValue::list({"gold_q1_0", "launches_q1_0", "items_q1_1", "bombs_q1_1"}));
         },
         [] { EXPECT_EQ(slots(), (Strings{"gold_q1_0", "launches_q1_0", "items_q1_1"})); }},
        {"a slotted mission not marked chosen",
         [&](StoreValue& v) {
             v.set("chosenMissions", StoreValue::list({"bombs_q1_1", "launches_q1_0", "gold_q1_0"}));
             // The slots and the flag now contradict each other; the slot wins and the flag is set
             // again on load.
             entry(v, "bombs_q1_1").set("chosen", false);
         },
         [] { EXPECT_TRUE(byKey("bombs_q1_1")->chosen); }},
        {"a slot naming no mission", [](StoreValue& v) { v.set("chosenMissions", StoreValue::list({"nothing", 5, ""})); },
         [] {
             // The three entries are an unknown name, a number and an empty text. None yields a
             // mission, so all three slots must be refilled.
             for (const auto& k : slots()) EXPECT_NE(k, "");
         }},
        {"no mission list", [](StoreValue& v) { v.set("missions", "garbage"); },
         [] { EXPECT_EQ(M::chosenMissions.size(), 3u); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting on an empty store also saves, which provides the valid state to be damaged.
        start();
        StoreValue v = stored();
        c.spoil(v);
        // The application is still running here. The damaged state survives only because the
        // restart does not save on the way out.
        Saver::save(v, "missions");
        // Whatever the load prints to stderr about the damaged data is captured and dropped, so it
        // does not clutter the test output.
        testing::internal::CaptureStderr();
        restart();
        testing::internal::GetCapturedStderr();
        c.check();
        stop();
        // The next case needs a fresh choice, not the state repaired in this one.
        memory->remove("missions");
    }
}
