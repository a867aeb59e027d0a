/*
 * Checks how the player's record and the settings are stored, read back and repaired when the
 * stored data is bad. The fixture gives each test an empty in-memory store behind Saver and a
 * virtual clock, so that saved values and times can be compared exactly. Tests change a GameStats
 * or SettingsParam, or put a raw StoreValue under its key, and then look at the other side. Those
 * that need the real file switch Saver to it with useFileStore(), which must come after any file
 * written by hand. The last test forks a process and kills it, to see what is left on disk.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game/connectivity/GameStats.h"
#include "game/connectivity/Saver.h"
#include "game/connectivity/SettingsParam.h"
#include "platform/core/Clock.h"
#include "platform/store/Json.h"
#include "platform/store/LocalStore.h"
#include "platform/store/MemoryStore.h"

using namespace varnholt;
using vh::StoreValue;

namespace {

// Records over an in-memory store; the file store, where a test needs it, lives in a
// folder of the test's own.
struct Records : ::testing::Test {
    vh::MemoryStore* memory = nullptr;
    std::filesystem::path dir;

    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of one
        // another's folders.
        dir = std::filesystem::temp_directory_path() /
              ("vh-records-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        // Setting the folder also selects the file store, so the memory store has to be put in
        // after it.
        Saver::setDataDir(dir);
        auto store = std::make_unique<vh::MemoryStore>();
        memory = store.get();
        Saver::useStore(std::move(store));
        vh::Clock::shared().useVirtualTime(1234567);
    }
    void TearDown() override {
        // The store goes before its folder is deleted. The clock is shared by the whole process,
        // so it must be set back for the tests that follow.
        Saver::useStore(nullptr);
        vh::Clock::shared().useRealTime();
        std::filesystem::remove_all(dir);
    }
    // Switches Saver to the file store in the test's folder, opened afresh.
    void useFileStore() { Saver::setDataDir(dir); }
    std::filesystem::path storeFile() const { return dir / "Varnholt.json"; }
};

// A value of another type than the one given.
StoreValue wrongTypeFor(const StoreValue& v) {
    // Picks values that a lenient reader might convert, such as 1 for a boolean or false for a
    // text. A field that is null at first, like userName, gets a number.
    switch (v.type()) {
        case StoreValue::Type::Number: return StoreValue("lots");
        case StoreValue::Type::Boolean: return StoreValue(1);
        case StoreValue::Type::Text: return StoreValue(false);
        case StoreValue::Type::List: return StoreValue("none");
        case StoreValue::Type::Null: return StoreValue(7);
        case StoreValue::Type::Map: return StoreValue::list();
    }
    return StoreValue();
}

}  // namespace

TEST_F(Records, FirstStartStoresTheInitialValues) {
    GameStats stats;
    SettingsParam settings;
    // Nothing is stored yet, so load() returns false, but it also writes the initial values: the
    // records are found below without any call to save().
    EXPECT_FALSE(stats.load());
    EXPECT_FALSE(settings.load());
    ASSERT_TRUE(Saver::load("userData"));
    ASSERT_TRUE(Saver::load("settings"));
    EXPECT_EQ(*Saver::load("userData"), GameStats().toStoreValue());
    EXPECT_EQ(stats.cash(), 0);
    EXPECT_EQ(stats.heartLevel, 1);
    EXPECT_EQ(stats.timeRecord, 999999999);
    EXPECT_EQ(stats.curPhysicalPower(), 5);
    // NaN stands for a time not set. It is unequal even to itself, so EXPECT_EQ could not check
    // it.
    EXPECT_TRUE(std::isnan(stats.endIncreasedTime));
    EXPECT_FALSE(stats.userName.has_value());
    const StoreValue stored = *Saver::load("settings");
    EXPECT_EQ(stored, StoreValue::map({{"music", true}, {"sfx", true}, {"quality", "high"}}));
}

TEST_F(Records, StoredNamesAreTheFieldsNotTheAccessors) {
    GameStats stats;
    stats.setCash(40);
    stats.save();
    const StoreValue stored = *Saver::load("userData");
    // Counts every stored field. Adding or removing one changes this number and the same number in
    // the wrong type test below.
    EXPECT_EQ(stored.size(), 47u);
    EXPECT_FALSE(stored.contains("myAccessKey"));
    EXPECT_FALSE(stored.contains("cash"));
    EXPECT_FALSE(stored.contains("curPhysicalPower"));
    EXPECT_EQ(stored.find("_cash")->asNumber(), 40);
    EXPECT_TRUE(stored.contains("_curPhysicalPower"));
    // Two kinds of empty value are stored differently: a missing name as null, a NaN time as
    // unset. Both still have an entry.
    EXPECT_TRUE(stored.find("userName")->isNull());
    EXPECT_TRUE(stored.find("endIncreasedTime")->isUnset());
}

TEST_F(Records, UnknownEntriesAreIgnoredAndMissingOnesKeepTheirValues) {
    Saver::save(StoreValue::map({{"_cash", 900}, {"damage", 3}, {"oldField", "x"}, {"userName", "骑士"}}), "userData");
    GameStats stats;
    // A record with only some of the fields still counts as loaded; the fields it lacks stay at
    // their initial values.
    EXPECT_TRUE(stats.load());
    EXPECT_EQ(stats.cash(), 900);
    EXPECT_EQ(stats.damage, 3);
    EXPECT_EQ(stats.userName, std::optional<std::string>("骑士"));
    EXPECT_TRUE(stats.bonusSpawns.empty());
    EXPECT_EQ(stats.heartLevel, 1);
    EXPECT_TRUE(stats.firstPlay);
}

TEST_F(Records, EveryFieldOfTheWrongTypeLoadsAsANewPlayer) {
    const StoreValue fresh = GameStats().toStoreValue();
    StoreValue bad = StoreValue::map();
    // Built from a fresh record, so a field added later is covered without a change here.
    for (const auto& [name, value] : fresh.asMap()) bad.set(name, wrongTypeFor(value));
    ASSERT_EQ(bad.size(), 47u);
    // A whole number that is not one, and a timer list of malformed entries.
    bad.set("heartLevel", std::numeric_limits<double>::infinity());
    bad.set("bonusSpawns", StoreValue::list({StoreValue(3), StoreValue::map({{"id", 5}})}));
    {
        // The file is written by hand before the store is opened, so the bad values pass through
        // the real encoder and parser. The temporary stream closes at the end of its statement,
        // which puts the text on disk in time.
        std::filesystem::create_directories(dir);
        std::ofstream(storeFile()) << vh::Json::encode(StoreValue::map({{"userData", bad}}), vh::JsonFlavour::Store);
    }
    useFileStore();
    GameStats stats;
    // The record itself is a map, so loading succeeds even though not one of its fields could be
    // used.
    EXPECT_TRUE(stats.load());
    EXPECT_EQ(stats.toStoreValue(), GameStats().toStoreValue());
}

TEST_F(Records, OneBadFieldDoesNotStopTheOthers) {
    Saver::save(StoreValue::map({{"_cash", "many"}, {"armor", 4}, {"firstPlay", false}, {"preLoginTime", 5.5}}),
                "userData");
    GameStats stats;
    EXPECT_TRUE(stats.load());
    EXPECT_EQ(stats.cash(), 0);
    EXPECT_EQ(stats.armor, 4);
    EXPECT_FALSE(stats.firstPlay);
    EXPECT_EQ(stats.preLoginTime, 5.5);
}

TEST_F(Records, RecordThatIsNotAnObjectIsKeptAsideAndStartsNew) {
    Saver::save(StoreValue("garbage"), "userData");
    // Takes the first name for a record set aside, so load() must choose the next one, with -2,
    // and leave this one as it is.
    Saver::save(StoreValue(1), "userData.corrupt");  // kept from an earlier start
    GameStats stats;
    // A value that is not the initial one, to show that the failed load resets the object as well
    // as the store.
    stats.armor = 2;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(stats.load());
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(stats.armor, 0);
    EXPECT_TRUE(Saver::load("userData")->isMap());
    ASSERT_TRUE(Saver::load("userData.corrupt-2"));
    EXPECT_EQ(Saver::load("userData.corrupt-2")->asText(), "garbage");
    EXPECT_EQ(Saver::load("userData.corrupt")->asNumber(), 1);
    EXPECT_NE(said.find("kept as \"userData.corrupt-2\""), std::string::npos) << said;
}

TEST_F(Records, BonusTimersRoundTripAndMalformedOnesAreLeftOut) {
    GameStats stats;
    stats.bonusSpawns.push_back({"gold", 675, 1350, 2});
    stats.bonusSpawns.push_back({"cor", 1518.75, 6075, 1.5});
    stats.save();
    StoreValue stored = *Saver::load("userData");
    // find() gives access to the entry inside this copy, so the change reaches the store only with
    // the save that follows.
    stored.find("bonusSpawns")->push(StoreValue::map({{"id", "bombs"}, {"delay", "soon"}}));
    Saver::save(stored, "userData");

    GameStats loaded;
    EXPECT_TRUE(loaded.load());
    // Only the malformed timer is dropped; the two good ones keep their order and their fractions.
    EXPECT_EQ(loaded.bonusSpawns, stats.bonusSpawns);
}

TEST_F(Records, ResetGivesAFreshList) {
    GameStats stats;
    stats.bonusSpawns.push_back({"gold", 1, 2, 3});
    stats.potion = 6;
    stats.setCash(77);
    stats.initialize();
    EXPECT_TRUE(stats.bonusSpawns.empty());
    EXPECT_EQ(stats.potion, 0);
    EXPECT_EQ(stats.cash(), 0);
    // A second round, in case the first reset handed out a shared default list: this timer would
    // then come back after the next reset.
    stats.bonusSpawns.push_back({"bombs", 1, 2, 3});
    stats.initialize();
    EXPECT_TRUE(stats.bonusSpawns.empty());
    // No save() was called in this test, so the empty list in the store comes from initialize()
    // itself.
    EXPECT_TRUE(Saver::load("userData")->find("bonusSpawns")->asList().empty());
}

TEST_F(Records, FirstSpentHeartAnchorsTheHeartClock) {
    GameStats stats;
    // Going from the full 5 to 4 sets the time to the virtual clock's 1234567. The step from 4 to
    // 3 must not move it, which the marker value 10 makes visible.
    stats.setCurPhysicalPower(4);
    EXPECT_EQ(stats.endIncreasedTime, 1234567.0);
    stats.endIncreasedTime = 10;
    stats.setCurPhysicalPower(3);
    EXPECT_EQ(stats.endIncreasedTime, 10);
    EXPECT_EQ(stats.curPhysicalPower(), 3);
    // Through the property interface as well, as the property watcher and tweens use it.
    stats.setCurPhysicalPower(5);
    // Full again, with the time overwritten, so only a new start of the clock can bring 1234567
    // back.
    stats.endIncreasedTime = 0;
    EXPECT_TRUE(stats.writeProperty("curPhysicalPower", 4));
    EXPECT_EQ(stats.endIncreasedTime, 1234567.0);
}

TEST_F(Records, NumericFieldsAreProperties) {
    GameStats stats;
    double v = -1;
    EXPECT_TRUE(stats.readProperty("curPhysicalPower", v));
    EXPECT_EQ(v, 5);
    // Cash is a whole number, so 250.9 is cut to 250 and not rounded to 251, while preLoginTime
    // below keeps its fraction.
    EXPECT_TRUE(stats.writeProperty("cash", 250.9));
    EXPECT_EQ(stats.cash(), 250);
    EXPECT_TRUE(stats.readProperty("firstPlay", v));
    EXPECT_EQ(v, 1);
    EXPECT_TRUE(stats.writeProperty("preLoginTime", 3.25));
    EXPECT_EQ(stats.preLoginTime, 3.25);
    // A failed read must leave the caller's variable alone, so it is set to -1 first and checked
    // after both failures.
    v = -1;
    EXPECT_FALSE(stats.readProperty("userName", v));
    EXPECT_FALSE(stats.readProperty("noSuchField", v));
    EXPECT_EQ(v, -1);
    EXPECT_FALSE(stats.writeProperty("bonusSpawns", 1));
}

TEST_F(Records, TransmitCopiesSetValuesOnly) {
    GameStats from, to;
    from.armor = 3;
    // An empty name and the NaN time that a new record starts with both count as not set, so
    // neither may overwrite what the target holds.
    from.userName.reset();
    to.userName = "keep";
    to.endIncreasedTime = 42;
    from.transmitInformations(to);
    EXPECT_EQ(to.armor, 3);
    EXPECT_EQ(to.userName, std::optional<std::string>("keep"));
    EXPECT_EQ(to.endIncreasedTime, 42);
}

TEST_F(Records, SettingsLiveUnderTheirOwnKey) {
    SettingsParam settings;
    EXPECT_EQ(settings.myAccessKey, "settings");
    // The order matters as well as the names, since whole vectors are compared.
    EXPECT_EQ(settings.storedFieldNames(), (std::vector<std::string>{"music", "sfx", "quality"}));
    settings.music = false;
    settings.save();
    SettingsParam again;
    EXPECT_TRUE(again.load());
    EXPECT_FALSE(again.music);
    EXPECT_TRUE(again.sfx);
}

// The real file store across processes: what a killed game saved is there at the next start,
// and a save that cannot be written leaves the last good state on disk.
TEST_F(Records, SavedRecordSurvivesAKilledProcess) {
    useFileStore();
    {
        // Leaves a good state of 300 on disk before the fork, so the child starts from an existing
        // file.
        GameStats first;
        first.load();
        first.setCash(300);
        first.save();
    }
    int pipeFd[2];
    ASSERT_EQ(::pipe(pipeFd), 0);
    // The child makes no test assertions, as their results would stay in its own copy of the test
    // program. It reports through the pipe instead, and the parent does the checking.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFd[0]);
        Saver::setDataDir(dir);
        GameStats stats;
        stats.load();
        stats.setCash(1234);
        stats.bonusSpawns.push_back({"gold", 675, 1350, 2});
        stats.userName = "骑士";
        char ok = stats.save() ? '1' : '0';
        // A later save that the disk refuses (a file size limit below the store's size).
        std::signal(SIGXFSZ, SIG_IGN);
        // No file may grow beyond 16 bytes from here on. Going over the limit raises SIGXFSZ,
        // which would end the process; with the signal ignored the write fails with an error and
        // save() can return false. The limit does not apply to the pipe.
        rlimit limit{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        stats.setCash(999999);
        // Turned round from the line for the first save: here '1' means that save() failed, as it
        // should.
        char refused = stats.save() ? '0' : '1';
        char report[2] = {ok, refused};
        // _exit leaves without running destructors or exit handlers. The SIGKILL that follows does
        // the same, so only what save() had already written can survive.
        if (::write(pipeFd[1], report, 2) != 2) ::_exit(3);
        ::raise(SIGKILL);
        ::_exit(4);
    }
    ::close(pipeFd[1]);
    char report[2] = {0, 0};
    // The parent has closed its own writing end, so if the child dies early the read returns 0 and
    // the test fails instead of waiting for ever.
    ASSERT_EQ(::read(pipeFd[0], report, 2), 2);
    ::close(pipeFd[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // An exit with code 3 or 4 is not a death by signal, so it is caught here.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_EQ(report[0], '1');
    EXPECT_EQ(report[1], '1');

    useFileStore();  // a new start: the file is read again
    GameStats restarted;
    EXPECT_TRUE(restarted.load());
    // Neither the 300 from before the fork nor the refused 999999, but the last save that
    // succeeded.
    EXPECT_EQ(restarted.cash(), 1234);
    EXPECT_EQ(restarted.userName, std::optional<std::string>("骑士"));
    ASSERT_EQ(restarted.bonusSpawns.size(), 1u);
    EXPECT_EQ(restarted.bonusSpawns[0].maxDelay, 1350);
}
