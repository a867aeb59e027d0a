/*
 * Runs LocalStore against a real temporary folder and judges it by what is on disk afterwards. The
 * tests damage the file, block writes, or kill and limit forked children, then open the folder
 * again to see which state survived. Standard error is captured around the calls expected to
 * report something, because the messages are checked too. Where processes must take turns, pipes
 * made before the fork set the order. A last test holds MemoryStore to the same rule for failed
 * writes: memory changes, the result is false.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/store/LocalStore.h"
#include "platform/store/MemoryStore.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

// The helpers read and write the folder without going through LocalStore, so a test can plant
// bytes or inspect them independently of the code it checks.
class LocalStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and tmpl holds the
        // real folder name only after the call.
        std::string tmpl = (fs::temp_directory_path() / "vh-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Must match the name passed to LocalStore::open plus ".json", or the helpers would look at a
    // different file from the store.
    fs::path file() const { return dir / "Varnholt.json"; }
    // The unnamed stream is closed at the end of the statement, so the text is in the file before
    // the caller opens a store.
    void writeFile(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }
    std::string readFile(const fs::path& p) const {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Matches by prefix, since the rest of the name depends on the time. The order of the result
    // is whatever the directory gives.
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
        // The inner scope destroys this store before the folder is reopened, so the values checked
        // below can only have come from disk.
        auto store = LocalStore::open(dir, "Varnholt");
        EXPECT_FALSE(store->load("userData"));
        // Opening and loading leave no file behind; the first save creates it.
        EXPECT_FALSE(fs::exists(file()));
        EXPECT_TRUE(store->save("userData", record));
        EXPECT_TRUE(store->save("settings", StoreValue::map({{"music", true}})));
        // Saving an existing key again must not move it to the end: keys() still lists userData
        // before settings.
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
        // Removing a key that is not there counts as success.
        EXPECT_TRUE(store->remove("missing"));
    }
    auto reopened = LocalStore::open(dir, "Varnholt");
    EXPECT_FALSE(reopened->load("a"));
    EXPECT_EQ(reopened->load("b")->asNumber(), 2);
}

TEST_F(LocalStoreTest, UnreadableFileIsMovedAsideWithOneMessage) {
    // Besides broken JSON, the cases hold valid JSON whose top level is not an object, such as [1,
    // 2] and 42. The case with a zero byte gives its length, 3, because a plain literal would end
    // at that byte and become an empty string.
    const std::string cases[] = {"", "{", "[1, 2]", "\"userData\"", "42", "{\"a\": 1} {", std::string("\0\x01\x02", 3),
                                 "{\"a\": \"\xff\"}"};
    for (const std::string& text : cases) {
        // A fresh folder for each text keeps the count of corrupt copies at one.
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
        // The copy must hold the original bytes, so that nothing is lost by moving it.
        EXPECT_EQ(readFile(aside[0]), text);
        EXPECT_FALSE(fs::exists(file()));
        // The kept copy follows the pattern name.json.corrupt-YYYYMMDDTHHMMSSZ.
        std::string stamp = aside[0].filename().string().substr(std::string("Varnholt.json.corrupt-").size());
        // Eight date digits put T at index 8; six time digits and the Z bring the length to 16.
        EXPECT_EQ(stamp.size(), 16u) << stamp;
        EXPECT_EQ(stamp[8], 'T');
        EXPECT_EQ(stamp.back(), 'Z');
        // The store then works as on a first start.
        EXPECT_TRUE(store->save("settings", StoreValue::map({{"sfx", false}})));
        // The fallback is true, so false can only come from the saved value.
        EXPECT_EQ(LocalStore::open(dir, "Varnholt")->load("settings")->find("sfx")->asBoolean(true), false);
    }
}

// Two corrupt files found within the same second are both kept.
TEST_F(LocalStoreTest, EachCorruptFileKeepsItsOwnCopy) {
    for (const char* text : {"{first", "{second"}) {
        writeFile(text);
        ::testing::internal::CaptureStderr();
        // The returned store is dropped at once; only the moving aside that open does matters
        // here.
        LocalStore::open(dir, "Varnholt");
        ::testing::internal::GetCapturedStderr();
    }
    std::vector<std::string> kept;
    for (const auto& p : corruptFiles()) kept.push_back(readFile(p));
    // Directory order is unspecified, so the texts are sorted before they are compared.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"{first", "{second"}));
}

// A store file that is there but cannot be opened (a socket stands in for a file without
// read permission, which root could still open) is kept aside, never replaced by a save.
TEST_F(LocalStoreTest, FileThatCannotBeOpenedIsKeptAsideNotOverwritten) {
    // Binding a Unix socket to a path creates an entry there that open() refuses, and the entry
    // stays after the descriptor is closed.
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // sun_path is a fixed array, and strcpy also writes the ending zero, hence strictly less.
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
    // Reading the setting back shows that the save made a new regular file at the path the socket
    // had occupied.
    EXPECT_TRUE(LocalStore::open(dir, "Varnholt")->load("settings")->asBoolean(false));
}

// A failed save leaves two states: memory has the new value, the disk the old one. Here _cash is 2
// in the store and 1 in the file until a later save succeeds.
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
    // This saves a different key, yet _cash 2 must reach the disk with it, because a save writes
    // all entries and not just the changed one.
    EXPECT_TRUE(store->save("settings", true));
    EXPECT_EQ(LocalStore::open(dir, "Varnholt")->load("userData")->find("_cash")->asNumber(), 2);
}

TEST_F(LocalStoreTest, AFolderThatCannotBeMadeStillGivesAWorkingStore) {
    writeFile("not a folder");
    ::testing::internal::CaptureStderr();
    // The parent of "sub" is a regular file, so the folder cannot be created whatever the user's
    // rights.
    auto store = LocalStore::open(file() / "sub", "Varnholt");
    EXPECT_FALSE(store->save("a", 1));
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(store->load("a")->asNumber(), 1);
}

// Each generation n writes a payload whose length and content depend on n, so a torn or mixed
// file cannot pass for a whole one.
StoreValue generation(int n) {
    // For n = 3 this gives check 24 and 200 + 3 * 150 = 650 items, from 3000 to 3649. The same n
    // must give an equal value in any process, since isWholeGeneration rebuilds it for comparison.
    StoreValue v = StoreValue::map({{"n", n}, {"check", n * 7 + 3}});
    // set returns a reference to the stored entry, so the items are added in place inside v.
    StoreValue::List& items = v.set("items", StoreValue::list()).mutableList();
    for (int i = 0; i < 200 + (n % 7) * 150; ++i) items.emplace_back(n * 1000 + i);
    return v;
}

bool isWholeGeneration(const StoreValue& v) {
    // A missing or non-numeric n becomes -1, which is rejected before generation is called.
    int n = static_cast<int>(v.find("n") ? v.find("n")->asNumber(-1) : -1);
    return n >= 0 && v == generation(n);
}

TEST_F(LocalStoreTest, KillDuringSavesLeavesAWholeOldOrNewFile) {
    // The fixed seed repeats the delays, but where in a save the kill lands still depends on
    // scheduling.
    std::mt19937 random(12345);
    int sawSaves = 0;
    for (int round = 0; round < 25; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto store = LocalStore::open(dir, "Varnholt");
            // Continues from the generation on disk, so the numbers go on rising across rounds and
            // later rounds replace an existing file.
            int start = store->load("progress") ? static_cast<int>(store->load("progress")->find("n")->asNumber()) : 0;
            // The loop has no end condition; the child runs until the parent kills it.
            for (int n = start + 1;; ++n) store->save("progress", generation(n));
            _exit(0);
        }
        // Waits from 2000 to 31999 microseconds, so the kill can fall during start-up, a write or
        // the step between two saves.
        usleep(2000 + random() % 30000);
        kill(child, SIGKILL);
        int status = 0;
        // The child must be gone before the folder is opened below, or the store could find it
        // still in use and print a message.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        ::testing::internal::CaptureStderr();
        auto store = LocalStore::open(dir, "Varnholt");
        std::string err = ::testing::internal::GetCapturedStderr();
        // An interrupted save may leave traces, but the next open must neither report them nor
        // treat the store file as corrupt.
        EXPECT_TRUE(err.empty()) << err;
        ASSERT_TRUE(corruptFiles().empty()) << "round " << round;
        // A child killed before its first save leaves no value, which is allowed; sawSaves makes
        // sure that this was not the outcome of all 25 rounds.
        if (auto v = store->load("progress")) {
            ASSERT_TRUE(isWholeGeneration(*v)) << "round " << round;
            ++sawSaves;
        }
    }
    EXPECT_GT(sawSaves, 0);
}

// A save past the process's file-size limit fails like a full disk, in a process that starts
// with the default handling of SIGXFSZ (which would end it).
TEST_F(LocalStoreTest, SavePastTheFileSizeLimitFailsAndKeepsTheOldFile) {
    // This store is gone before the fork, so the child opens the folder anew and does not inherit
    // a store that holds it.
    ASSERT_TRUE(LocalStore::open(dir, "Varnholt")->save("userData", StoreValue::map({{"_cash", 1}})));
    const std::string before = readFile(file());
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Set before open, so anything that keeps the signal from ending the child has to come
        // from the store's own code.
        std::signal(SIGXFSZ, SIG_DFL);
        auto store = LocalStore::open(dir, "Varnholt");
        // The limit covers the whole process and its hard part cannot normally be raised again,
        // which is why a child takes it. The 20000-byte text is well past 4096.
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::testing::internal::CaptureStderr();
        bool saved = store->save("userData", StoreValue(std::string(20000, 'x')));
        std::string err = ::testing::internal::GetCapturedStderr();
        bool oneLine = std::count(err.begin(), err.end(), '\n') == 1 && err.find("failed") != std::string::npos;
        // Test failures recorded in the child would not reach the parent, so the verdict travels
        // as the exit code. _exit also skips the clean-up of test state copied by the fork.
        _exit(!saved && oneLine ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readFile(file()), before);
    EXPECT_FALSE(fs::exists(dir / "Varnholt.json.tmp"));
}

// A file far larger than any store is refused before it is loaded: kept aside, store fresh.
// A save that would write such a file is refused and the old file kept.
TEST_F(LocalStoreTest, StoreFilesOverTheCapAreNeitherLoadedNorWritten) {
    // The text inside the quotes is already at the cap, and the nine characters around it push the
    // file over. It is valid JSON, so size is the only reason to refuse it.
    const std::string huge = "{\"a\": \"" + std::string(LocalStore::MAX_FILE_SIZE, 'x') + "\"}";
    writeFile(huge);
    ::testing::internal::CaptureStderr();
    auto store = LocalStore::open(dir, "Varnholt");
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("more than"), std::string::npos) << err;
    EXPECT_TRUE(store->keys().empty());
    auto aside = corruptFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fs::file_size(aside[0]), huge.size());

    ASSERT_TRUE(store->save("settings", true));
    const std::string before = readFile(file());
    ::testing::internal::CaptureStderr();
    // The value alone is as long as the cap, so with its key and quotes the file would exceed it.
    EXPECT_FALSE(store->save("userData", StoreValue(std::string(LocalStore::MAX_FILE_SIZE, 'y'))));
    err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(readFile(file()), before);
    EXPECT_FALSE(fs::exists(dir / "Varnholt.json.tmp"));
}

// A process blocked on a pipe until the test lets it go.
struct Gate {
    // Index 0 is the read end and 1 the write end. A Gate must exist before the fork, so that both
    // processes share one pipe.
    int fds[2];
    Gate() { EXPECT_EQ(::pipe(fds), 0); }
    ~Gate() {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    // The byte waits in the pipe, so opening before the other side waits is not lost. One call
    // releases one wait.
    void open() const { EXPECT_EQ(::write(fds[1], "x", 1), 1); }
    // Blocks until a byte arrives and takes it out, so the gate is closed again for the next
    // waiter.
    void wait() const {
        char c;
        EXPECT_EQ(::read(fds[0], &c, 1), 1);
    }
};

// While one process owns the data folder, a second one reads it but never writes, not even to
// move aside a file it cannot read; once the first has ended, the folder is free again.
TEST_F(LocalStoreTest, ASecondProcessOnTheFolderRunsWithoutSaving) {
    Gate ready, done;
    pid_t owner = fork();
    ASSERT_GE(owner, 0);
    if (owner == 0) {
        auto store = LocalStore::open(dir, "Varnholt");
        // Saves before opening ready, so the parent is sure to find _cash 7 in the file.
        bool saved = store->save("userData", StoreValue::map({{"_cash", 7}}));
        ready.open();
        // Keeps the store alive, and the folder owned, while the parent runs its checks.
        done.wait();
        _exit(saved ? 0 : 1);
    }
    ready.wait();
    const std::string before = readFile(file());
    ::testing::internal::CaptureStderr();
    auto second = LocalStore::open(dir, "Varnholt");
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("in use"), std::string::npos) << err;
    EXPECT_FALSE(second->saving());
    EXPECT_EQ(second->load("userData")->find("_cash")->asNumber(), 7);
    EXPECT_FALSE(second->save("userData", StoreValue::map({{"_cash", 8}})));
    // The refused save still changes this store's memory, as a failed write does; the file keeps
    // 7.
    EXPECT_EQ(second->load("userData")->find("_cash")->asNumber(), 8);
    EXPECT_FALSE(second->remove("userData"));
    EXPECT_EQ(readFile(file()), before);

    // Written directly while the owner still holds the folder, so a third store meets damage it
    // may not move aside.
    writeFile("{damaged");
    ::testing::internal::CaptureStderr();
    auto third = LocalStore::open(dir, "Varnholt");
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(third->keys().empty());
    EXPECT_TRUE(corruptFiles().empty());
    EXPECT_EQ(readFile(file()), "{damaged");

    done.open();
    int status = 0;
    // Waiting for the owner's end comes first, since its hold on the folder lasts until then. The
    // stores second and third are still alive here and must not stand in the way of later.
    ASSERT_EQ(waitpid(owner, &status, 0), owner);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::testing::internal::CaptureStderr();
    auto later = LocalStore::open(dir, "Varnholt");
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(later->saving());
    EXPECT_TRUE(later->save("settings", true));
}

// Two processes saving into one folder while a third reads it: only the first to come saves,
// every save of it succeeds, and no read ever meets an empty, partial or corrupt file.
TEST_F(LocalStoreTest, TwoWritersAndAReaderNeverMeetAPartialFile) {
    constexpr int SAVES = 150;
    // A writer may end (and free the folder) only once the reader is done, however slow the
    // machine.
    Gate readerDone;
    // Only the parent returns from this, with the child's pid; the child ends in _exit. Its code
    // is 0 if all saves succeeded, 1 if none did and 2 for a mixture, which neither writer may
    // report.
    auto writer = [&](const Gate* before, std::initializer_list<const Gate*> after) {
        pid_t pid = fork();
        if (pid != 0) return pid;
        if (before) before->wait();
        std::ostringstream sink;
        // Sends the child's messages to a string, so that up to 150 refused saves do not fill the
        // test output.
        std::streambuf* old = std::cerr.rdbuf(sink.rdbuf());
        auto store = LocalStore::open(dir, "Varnholt");
        // The gates open only after LocalStore::open has returned, so the second writer and the
        // reader start when the first already owns the folder.
        for (const Gate* gate : after) gate->open();
        int ok = 0;
        for (int n = 1; n <= SAVES; ++n) ok += store->save("progress", generation(n)) ? 1 : 0;
        std::cerr.rdbuf(old);
        readerDone.wait();
        _exit(ok == SAVES ? 0 : ok == 0 ? 1 : 2);
    };
    Gate secondMayStart, readerMayStart;
    pid_t first = writer(nullptr, {&secondMayStart, &readerMayStart});
    pid_t second = writer(&secondMayStart, {});
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    readerMayStart.wait();
    for (int i = 0; i < 200; ++i) {
        ::testing::internal::CaptureStderr();
        auto reader = LocalStore::open(dir, "Varnholt");
        std::string err = ::testing::internal::GetCapturedStderr();
        // A message that the folder is in use is expected here, so only the report of an
        // unreadable file counts as a failure.
        EXPECT_EQ(err.find("unreadable"), std::string::npos) << err;
        // Holds for all 200 rounds because the first writer keeps the folder until readerDone is
        // opened.
        EXPECT_FALSE(reader->saving());
        // The reader may come before the first save, so a missing value is accepted.
        if (auto v = reader->load("progress")) {
            EXPECT_TRUE(isWholeGeneration(*v));
        }
    }
    // Two opens for two writers, as one wait uses up one byte; with a single open, one child would
    // block and its waitpid would never return.
    readerDone.open();
    readerDone.open();
    int firstStatus = 0, secondStatus = 0;
    ASSERT_EQ(waitpid(first, &firstStatus, 0), first);
    ASSERT_EQ(waitpid(second, &secondStatus, 0), second);
    EXPECT_TRUE(WIFEXITED(firstStatus) && WEXITSTATUS(firstStatus) == 0) << firstStatus;
    EXPECT_TRUE(WIFEXITED(secondStatus) && WEXITSTATUS(secondStatus) == 1) << secondStatus;
    EXPECT_TRUE(corruptFiles().empty());
    ::testing::internal::CaptureStderr();
    auto last = LocalStore::open(dir, "Varnholt");
    ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(last->load("progress"));
    // The last generation, 150, must be on disk: the second writer's refused saves left no trace.
    EXPECT_EQ(*last->load("progress"), generation(SAVES));
}

TEST(MemoryStoreTest, FailingWritesKeepTheValueButReportFailure) {
    MemoryStore store;
    EXPECT_TRUE(store.save("k", 1));
    store.setFailWrites(true);
    EXPECT_FALSE(store.save("k", 2));
    EXPECT_EQ(store.load("k")->asNumber(), 2);
    EXPECT_FALSE(store.remove("k"));
    EXPECT_FALSE(store.load("k"));
    // The count covers the successful save, the failed save and the failed remove; loads do not
    // add to it.
    EXPECT_EQ(store.writeCount(), 3);
}

}  // namespace
}  // namespace vh
