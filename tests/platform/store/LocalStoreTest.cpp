#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/store/LocalStore.h"
#include "platform/store/MemoryStore.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

class LocalStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "vh-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path file() const { return dir / "Varnholt.json"; }
    void writeFile(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }
    std::string readFile(const fs::path& p) const {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<fs::path> corruptFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("Varnholt.json.corrupt-", 0) == 0) out.push_back(e.path());
        return out;
    }

    fs::path dir;
};

TEST_F(LocalStoreTest, SavedValuesSurviveReopeningInKeyOrder) {
    StoreValue record = StoreValue::map({{"_cash", 40}, {"endIncreasedTime", StoreValue::unset()},
                                         {"userName", nullptr}, {"bonusSpawns", StoreValue::list()}});
    {
        auto store = LocalStore::open(dir, "Varnholt");
        EXPECT_FALSE(store->load("userData"));
        EXPECT_FALSE(fs::exists(file()));
        EXPECT_TRUE(store->save("userData", record));
        EXPECT_TRUE(store->save("settings", StoreValue::map({{"music", true}})));
        EXPECT_TRUE(store->save("userData", record));
        EXPECT_TRUE(fs::exists(file()));
    }
    auto reopened = LocalStore::open(dir, "Varnholt");
    ASSERT_TRUE(reopened->load("userData"));
    EXPECT_EQ(*reopened->load("userData"), record);
    EXPECT_TRUE(reopened->load("userData")->find("endIncreasedTime")->isUnset());
    EXPECT_TRUE(reopened->load("userData")->find("userName")->isNull());
    EXPECT_EQ(reopened->keys(), (std::vector<std::string>{"userData", "settings"}));
    EXPECT_FALSE(fs::exists(dir / "Varnholt.json.tmp"));
}

TEST_F(LocalStoreTest, RemoveIsWrittenThrough) {
    {
        auto store = LocalStore::open(dir, "Varnholt");
        store->save("a", 1);
        store->save("b", 2);
        EXPECT_TRUE(store->remove("a"));
        EXPECT_TRUE(store->remove("missing"));
    }
    auto reopened = LocalStore::open(dir, "Varnholt");
    EXPECT_FALSE(reopened->load("a"));
    EXPECT_EQ(reopened->load("b")->asNumber(), 2);
}

TEST_F(LocalStoreTest, UnreadableFileIsMovedAsideWithOneMessage) {
    const std::string cases[] = {"", "{", "[1, 2]", "\"userData\"", "42", "{\"a\": 1} {", std::string("\0\x01\x02", 3),
                                 "{\"a\": \"\xff\"}"};
    for (const std::string& text : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        writeFile(text);
        ::testing::internal::CaptureStderr();
        auto store = LocalStore::open(dir, "Varnholt");
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(store->keys().empty()) << text;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find("corrupt-"), std::string::npos) << err;
        auto aside = corruptFiles();
        ASSERT_EQ(aside.size(), 1u) << text;
        EXPECT_EQ(readFile(aside[0]), text);
        EXPECT_FALSE(fs::exists(file()));
        // The kept copy follows the pattern name.json.corrupt-YYYYMMDDTHHMMSSZ.
        std::string stamp = aside[0].filename().string().substr(std::string("Varnholt.json.corrupt-").size());
        EXPECT_EQ(stamp.size(), 16u) << stamp;
        EXPECT_EQ(stamp[8], 'T');
        EXPECT_EQ(stamp.back(), 'Z');
        // The store then works as on a first start.
        EXPECT_TRUE(store->save("settings", StoreValue::map({{"sfx", false}})));
        EXPECT_EQ(LocalStore::open(dir, "Varnholt")->load("settings")->find("sfx")->asBoolean(true), false);
    }
}

// Two corrupt files found within the same second are both kept.
TEST_F(LocalStoreTest, EachCorruptFileKeepsItsOwnCopy) {
    for (const char* text : {"{first", "{second"}) {
        writeFile(text);
        ::testing::internal::CaptureStderr();
        LocalStore::open(dir, "Varnholt");
        ::testing::internal::GetCapturedStderr();
    }
    std::vector<std::string> kept;
    for (const auto& p : corruptFiles()) kept.push_back(readFile(p));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"{first", "{second"}));
}

// A store file that is there but cannot be opened (a socket stands in for a file without
// read permission, which root could still open) is kept aside, never replaced by a save.
TEST_F(LocalStoreTest, FileThatCannotBeOpenedIsKeptAsideNotOverwritten) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    ASSERT_LT(file().string().size(), sizeof addr.sun_path);
    std::strcpy(addr.sun_path, file().c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);

    ::testing::internal::CaptureStderr();
    auto store = LocalStore::open(dir, "Varnholt");
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("cannot be opened"), std::string::npos) << err;
    EXPECT_TRUE(store->keys().empty());
    EXPECT_TRUE(store->save("settings", true));
    auto aside = corruptFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(fs::is_socket(aside[0]));
    EXPECT_TRUE(LocalStore::open(dir, "Varnholt")->load("settings")->asBoolean(false));
}

TEST_F(LocalStoreTest, FailedWriteReportsAndKeepsOldFileAndMemory) {
    auto store = LocalStore::open(dir, "Varnholt");
    ASSERT_TRUE(store->save("userData", StoreValue::map({{"_cash", 1}})));
    const std::string before = readFile(file());
    // A folder where the temporary file must go makes the write fail even for root.
    fs::create_directory(dir / "Varnholt.json.tmp");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(store->save("userData", StoreValue::map({{"_cash", 2}})));
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("failed"), std::string::npos) << err;
    EXPECT_EQ(store->load("userData")->find("_cash")->asNumber(), 2);
    EXPECT_EQ(readFile(file()), before);
    EXPECT_EQ(LocalStore::open(dir, "Varnholt")->load("userData")->find("_cash")->asNumber(), 1);
    // Once the disk is writable again the next save carries the whole store.
    fs::remove(dir / "Varnholt.json.tmp");
    EXPECT_TRUE(store->save("settings", true));
    EXPECT_EQ(LocalStore::open(dir, "Varnholt")->load("userData")->find("_cash")->asNumber(), 2);
}

TEST_F(LocalStoreTest, AFolderThatCannotBeMadeStillGivesAWorkingStore) {
    writeFile("not a folder");
    ::testing::internal::CaptureStderr();
    auto store = LocalStore::open(file() / "sub", "Varnholt");
    EXPECT_FALSE(store->save("a", 1));
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(store->load("a")->asNumber(), 1);
}

// Each generation n writes a payload whose length and content depend on n, so a torn or mixed
// file cannot pass for a whole one.
StoreValue generation(int n) {
    StoreValue v = StoreValue::map({{"n", n}, {"check", n * 7 + 3}});
    StoreValue::List& items = v.set("items", StoreValue::list()).mutableList();
    for (int i = 0; i < 200 + (n % 7) * 150; ++i) items.emplace_back(n * 1000 + i);
    return v;
}

bool isWholeGeneration(const StoreValue& v) {
    int n = static_cast<int>(v.find("n") ? v.find("n")->asNumber(-1) : -1);
    return n >= 0 && v == generation(n);
}

TEST_F(LocalStoreTest, KillDuringSavesLeavesAWholeOldOrNewFile) {
    std::mt19937 random(12345);
    int sawSaves = 0;
    for (int round = 0; round < 25; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto store = LocalStore::open(dir, "Varnholt");
            int start = store->load("progress") ? static_cast<int>(store->load("progress")->find("n")->asNumber()) : 0;
            for (int n = start + 1;; ++n) store->save("progress", generation(n));
            _exit(0);
        }
        usleep(2000 + random() % 30000);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        ::testing::internal::CaptureStderr();
        auto store = LocalStore::open(dir, "Varnholt");
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(err.empty()) << err;
        ASSERT_TRUE(corruptFiles().empty()) << "round " << round;
        if (auto v = store->load("progress")) {
            ASSERT_TRUE(isWholeGeneration(*v)) << "round " << round;
            ++sawSaves;
        }
    }
    EXPECT_GT(sawSaves, 0);
}

TEST(MemoryStoreTest, FailingWritesKeepTheValueButReportFailure) {
    MemoryStore store;
    EXPECT_TRUE(store.save("k", 1));
    store.setFailWrites(true);
    EXPECT_FALSE(store.save("k", 2));
    EXPECT_EQ(store.load("k")->asNumber(), 2);
    EXPECT_FALSE(store.remove("k"));
    EXPECT_FALSE(store.load("k"));
    EXPECT_EQ(store.writeCount(), 3);
}

}  // namespace
}  // namespace vh
