/*
 * Checks how achievements are won, announced, stored and read back. A new win marks the shared
 * record, sends one event and writes the store once; load() takes stored wins into the records and
 * announces them again, marked as retroactive. The records are static and built anew at each
 * start, so restarting the shell on the same memory shows what was really saved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/interfaceUtils/achievements/AchievementEvent.h"
#include "game/support/ShellStage.h"

using namespace varnholt;
using namespace varnholt::test;
using vh::Ref;
using vh::StoreValue;

namespace {

// Notes each announced achievement with its retroactive mark, so the tests can compare the whole
// sequence of events.
struct Achievements : ShellStage {
    using A = AchievementsManager;
    struct Heard {
        std::string key;
        bool retroactive;
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;

    // The listener is tied to the shell, which is why restart() has to add it again after the new
    // start.
    void listen() {
        EvntMed::inst().addEventListener(AchievementEvent::MY_TYPE, shell.get(), [this](vh::Event& e) {
            auto& a = dynamic_cast<AchievementEvent&>(e);
            heard.push_back({a.achievement->title, a.retroactiveCheck});
        });
    }
    void restart() {
        stop();
        start();
        listen();
    }
    int writes() { return memory->writeCount(); }
};

}  // namespace

// The list and the map hold the same record objects, so a win marked through one is seen through
// the other.
TEST_F(Achievements, SixRecordsKeyedOneToSix) {
    start();
    ASSERT_EQ(A::achievementsList.size(), 6u);
    const char* names[] = {"Orvendal", "炸弹骑士", "战龙者", "大富翁", "速度清龙者", "天空之王"};
    for (int i = 0; i < 6; ++i) {
        const auto& a = A::achievementsList[i];
        EXPECT_EQ(a->title, std::to_string(i + 1));
        EXPECT_EQ(a->name, names[i]);
        EXPECT_EQ(a->total, 0);
        EXPECT_EQ(A::achievements.at(a->title), a);
    }
    EXPECT_EQ(*A::achievements.at("5")->description, "在3：30内到达35，000米!");
    EXPECT_EQ(*A::achievements.at("6")->description, "到达65，000m!");
}

TEST_F(Achievements, AWinIsAnnouncedAndStoredOnce) {
    start();
    listen();
    // Nothing is stored yet: the first win loads nothing and writes the store.
    const int before = writes();
    A::achievement("2");
    A::achievement("2");
    // The repeated win and the unknown key must each pass without an event or a write, so one of
    // each is left in total.
    A::achievement("nine");
    EXPECT_EQ(heard, (std::vector<Heard>{{"2", false}}));
    EXPECT_EQ(writes(), before + 1);
    EXPECT_TRUE(Saver::load("achievements")->find("2")->find("achieved")->asBoolean());
}

TEST_F(Achievements, AWinSurvivesARestartAndIsAnnouncedAgainOnLoad) {
    start();
    // Nobody listens yet, so the events heard later can come only from loading.
    A::achievement("6");
    restart();
    EXPECT_FALSE(A::achievements.at("6")->achieved);  // read when first needed
    A::load();
    EXPECT_TRUE(A::achievements.at("6")->achieved);
    EXPECT_FALSE(A::achievements.at("2")->achieved);
    EXPECT_EQ(heard, (std::vector<Heard>{{"6", true}}));
    // The achievements screen loads each time it opens: each load announces again.
    A::load();
    EXPECT_EQ(heard.size(), 2u);
    // A win already held sends and writes nothing.
    const int before = writes();
    A::achievement("6");
    EXPECT_EQ(writes(), before);
}

TEST_F(Achievements, LoadingNeverUndoesAWin) {
    start();
    A::achievement("2");
    // Works on the stored data: the win of "2" is turned to false and the entry of "3" becomes a
    // plain string.
    StoreValue v = *Saver::load("achievements");
    v.find("2")->set("achieved", false);
    v.set("3", "garbage");
    Saver::save(v, "achievements");
    testing::internal::CaptureStderr();
    A::load();
    const std::string said = testing::internal::GetCapturedStderr();
    // The record in memory keeps its win against the stored false, and the unusable entry is
    // reported by its key on stderr.
    EXPECT_TRUE(A::achievements.at("2")->achieved);
    EXPECT_NE(said.find("\"3\""), std::string::npos) << said;
}

TEST_F(Achievements, AStoreThatIsNoObjectIsLeftOut) {
    // Saved before the start, so the first win meets a store it cannot read. The win must still be
    // announced, and the write replaces the string with a proper object.
    Saver::save(StoreValue("garbage"), "achievements");
    start();
    listen();
    testing::internal::CaptureStderr();
    A::achievement("2");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(heard, (std::vector<Heard>{{"2", false}}));
    EXPECT_TRUE(Saver::load("achievements")->find("2")->find("achieved")->asBoolean());
}

TEST_F(Achievements, ClipsShowTheRecordOfTheirTag) {
    start();
    std::vector<std::string> shown;
    A::registerAchievementsClip({"clipA", "4", [&](const Ref<AchievementVO>& a) { shown.push_back(*a->name); }});
    // No achievement has this key, so the callback must not run; it would dereference the record
    // it is given.
    A::registerAchievementsClip({"clipB", "nothing", [&](const Ref<AchievementVO>& a) { shown.push_back(*a->name); }});
    A::showAllAchievements();
    EXPECT_EQ(shown, (std::vector<std::string>{"大富翁"}));
}
