/*
 * Checks small helpers against fixed answers: SHA-1 digests, GUIDs, minute and second text, and
 * what SystemUtil reports about the device. The device tests replace SystemUtil's shared facts and
 * put empty ones back at the end. The device identity is stored under Saver's data folder and also
 * kept in memory, so it is tested both within one process and across child processes that each
 * start afresh.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "game/connectivity/Saver.h"
#include "game/utils/GUID.h"
#include "game/utils/SHA1.h"
#include "game/utils/SystemUtil.h"
#include "game/utils/TimeUtil.h"

using namespace varnholt;

TEST(SHA1, PublishedVectors) {
    struct Case {
        std::string text;
        const char* digest;
    };
    // The 56-character text leaves no room for the length in its 64-byte block, so the padding
    // runs into a second one; the million letters cover many blocks.
    const Case cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"The quick brown fox jumps over the lazy dog", "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const Case& c : cases) EXPECT_EQ(SHA1::hex_sha1(c.text), c.digest) << c.text.substr(0, 20);
}

TEST(SHA1, DigestsTheUtf8BytesOfOtherCharacters) {
    EXPECT_EQ(SHA1::hex_sha1("骑士"), "d33db74d93554938669576ebdf68089908a61d5b");
    // Two characters whose code units share their low byte stay apart.
    EXPECT_EQ(SHA1::hex_sha1("丁"), "06add9f93571a43a7a2118fbe1a03536bfc59e59");
    // These are U+4E01 and U+5001, both with low byte 01; hashing only the low byte of each would
    // give equal digests.
    EXPECT_EQ(SHA1::hex_sha1("倁"), "f8fe7378888161235289708e89c750994750aad5");
}

TEST(GUID, GroupsOfADigest) {
    // The first 32 of the 40 digits are cut into groups of 8, 4, 4, 4 and 12, and the last 8 are
    // dropped. Fewer than 32 digits give an empty string.
    EXPECT_EQ(GUID::sha1ToGUID("a9993e364706816aba3e25717850c26c9cd0d89d"), "a9993e36-4706-816a-ba3e-25717850c26c");
    EXPECT_EQ(GUID::sha1ToGUID("0123456789abcdef0123456789abcde"), "");  // 31 characters
}

TEST(GUID, RandomUpperCaseIdentifiers) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        std::string id = GUID::create(i % 2 ? "salt" : "");
        ASSERT_TRUE(GUID::isGuid(id)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 1000u);
    EXPECT_FALSE(GUID::isGuid("a9993e36-4706-816a-ba3e-25717850c26c"));  // lower case
    // The last group is one digit short here, and the next text has a plus in place of a dash.
    EXPECT_FALSE(GUID::isGuid("A9993E36-4706-816A-BA3E-25717850C26"));
    EXPECT_FALSE(GUID::isGuid("A9993E36-4706-816A-BA3E+25717850C26C"));
}

TEST(TimeUtil, MinutesAndSeconds) {
    // Negative times count as zero. Minutes are not turned into hours and may grow past two
    // digits: 6059 is 100 * 60 + 59, so "100:59".
    const std::pair<int, const char*> cases[] = {
        {0, "00:00"},   {-1, "00:00"},  {-61, "00:00"},  {-6000, "00:00"}, {5, "00:05"},
        {59, "00:59"},  {60, "01:00"},  {587, "09:47"},  {599, "09:59"},   {600, "10:00"},
        {6000, "100:00"}, {6059, "100:59"},
    };
    for (auto [sec, text] : cases) EXPECT_EQ(TimeUtil::secondsToMinuteAndSecond(sec), text) << sec;
}

TEST(SystemUtil, SystemFromTheManufacturerText) {
    struct Case {
        const char* manufacturer;
        const char* type;
        bool ios, android;
    };
    const Case cases[] = {
        {"Device iOS", "IOS", true, false},
        {"Android Linux", "AND", false, true},
        {"Device Macintosh", "MAC", false, false},
        {"Device Windows", "WIN", false, false},
        {"Device Linux", "", false, false},
        {"", "", false, false},
    };
    for (const Case& c : cases) {
        SystemUtil::setDeviceFacts({c.manufacturer, {"en-US"}, 160, [] { return false; }});
        EXPECT_EQ(SystemUtil::DeviceType(), c.type) << c.manufacturer;
        EXPECT_EQ(SystemUtil::IsIOS(), c.ios);
        EXPECT_EQ(SystemUtil::IsAndroid(), c.android);
        // The language list and the connection probe matter only on a phone. With English first
        // and a probe that answers false, a phone says no to both questions, and other systems say
        // yes.
        const bool phone = c.ios || c.android;
        EXPECT_EQ(SystemUtil::IsChinese(), !phone) << "English first on a phone; true elsewhere";
        EXPECT_EQ(SystemUtil::NetConnected(), !phone);
    }
    SystemUtil::setDeviceFacts({"Android Linux", {"zh-Hans", "en"}, 320, [] { return true; }});
    EXPECT_TRUE(SystemUtil::IsChinese());
    EXPECT_TRUE(SystemUtil::NetConnected());
    EXPECT_EQ(SystemUtil::DPI(), 320);
    // The facts are shared by the process, so they are cleared for later tests.
    SystemUtil::setDeviceFacts({});
}

namespace {

// The device identity as a fresh start of the game in `dir` sees it (a child process, so
// nothing is cached from an earlier start).
std::string deviceIdOfAStartIn(const std::filesystem::path& dir) {
    // Carries the identity from the child to the parent. The parent closes its own write end
    // before reading, since otherwise read would never see the end of the data.
    int fds[2];
    if (::pipe(fds) != 0) return "pipe failed";
    pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        Saver::setDataDir(dir);
        const std::string& id = SystemUtil::DeviceID();
        // The child leaves through _exit, so it neither runs exit handlers nor flushes output
        // buffers inherited from the test process.
        ssize_t n = ::write(fds[1], id.data(), id.size());
        ::_exit(n == static_cast<ssize_t>(id.size()) ? 0 : 1);
    }
    ::close(fds[1]);
    char buf[128];
    std::string out;
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return out;
}

}  // namespace

TEST(SystemUtil, DeviceIdFollowsTheDataFolder) {
    // In one process: the identity kept in memory is the old folder's until the folder changes.
    auto base = std::filesystem::temp_directory_path() / ("vh-deviceid-folder-" + std::to_string(::getpid()));
    std::filesystem::remove_all(base);
    Saver::setDataDir(base / "a");
    const std::string first = SystemUtil::DeviceID();
    Saver::setDataDir(base / "b");
    const std::string other = SystemUtil::DeviceID();
    EXPECT_NE(other, first);
    // Memory now holds the identity of "b", so the first one has to come back from the folder.
    Saver::setDataDir(base / "a");
    EXPECT_EQ(SystemUtil::DeviceID(), first);
    std::filesystem::remove_all(base);
}

TEST(SystemUtil, DeviceIdIsMadeOnceAndKept) {
    auto base = std::filesystem::temp_directory_path() / ("vh-deviceid-" + std::to_string(::getpid()));
    std::filesystem::remove_all(base);
    const std::string first = deviceIdOfAStartIn(base / "a");
    EXPECT_TRUE(GUID::isGuid(first)) << first;
    EXPECT_EQ(deviceIdOfAStartIn(base / "a"), first);
    const std::string other = deviceIdOfAStartIn(base / "b");
    EXPECT_TRUE(GUID::isGuid(other));
    EXPECT_NE(other, first);
    std::filesystem::remove_all(base);
}
