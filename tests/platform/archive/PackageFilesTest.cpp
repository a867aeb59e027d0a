/*
 * Checks file reading below a root folder, using real files in a temporary directory. readAsync
 * takes a path and a callback, but the callback waits for deliverCompleted and runs on the thread
 * that calls it, in both reading modes. Refused paths and failed reads arrive through the same
 * callback as a failed result. Callbacks still waiting when the reader is destroyed are dropped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/archive/PackageFiles.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh directory, with the package root in assets and a file beside it that
// must stay out of reach. link.txt lies inside the root but points to that outside file, so a
// check of the path's text alone would let it through.
class PackageFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "vh-package-XXXXXX").string();
        // mkdtemp writes the generated name over the XXXXXX, so it needs a writable buffer, and
        // base can only be set from it afterwards.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        base = tmpl;
        root = base / "assets";
        fs::create_directories(root / "sub");
        std::ofstream(root / "images.zip", std::ios::binary) << "zip bytes";
        std::ofstream(root / "sub" / "a.txt", std::ios::binary) << "A";
        std::ofstream(base / "secret.txt", std::ios::binary) << "outside";
        fs::create_symlink(base / "secret.txt", root / "link.txt");
    }
    void TearDown() override { fs::remove_all(base); }

    fs::path base, root;
};

std::string asText(const Bytes& b) { return std::string(b.begin(), b.end()); }

TEST_F(PackageFilesTest, CompletionsArriveOnlyInDeliverOnTheCallingThreadInOrder) {
    for (bool synchronous : {false, true}) {
        PackageFiles files(root, synchronous);
        std::vector<std::string> got;
        const auto gameThread = std::this_thread::get_id();
        auto keep = [&](std::string tag) {
            // tag is captured by value because it is a parameter of keep, gone by the time the
            // callback runs.
            return [&, tag](Outcome<Bytes> r) {
                EXPECT_EQ(std::this_thread::get_id(), gameThread);
                got.push_back(tag + ":" + (r ? asText(r.value()) : "error"));
            };
        };
        files.readAsync("images.zip", keep("zip"));
        files.readAsync("sub/a.txt", keep("a"));
        files.readAsync("missing.png", keep("missing"));
        // Without this wait, an empty got might only mean that the reads were slow, and the
        // delivery below could return fewer than 3.
        files.waitForReads();
        EXPECT_TRUE(got.empty()) << "nothing is delivered before the frame loop asks";
        EXPECT_EQ(files.pending(), 3u);
        EXPECT_EQ(files.deliverCompleted(), 3);
        // The failed read keeps its place: results come in the order of the requests, errors
        // included.
        EXPECT_EQ(got, (std::vector<std::string>{"zip:zip bytes", "a:A", "missing:error"}));
        EXPECT_EQ(files.deliverCompleted(), 0);
        EXPECT_EQ(files.pending(), 0u);
    }
}

TEST_F(PackageFilesTest, ACallbackMayAskForAnotherRead) {
    PackageFiles files(root, true);
    std::string second;
    files.readAsync("images.zip", [&](Outcome<Bytes>) {
        files.readAsync("sub/a.txt", [&](Outcome<Bytes> r) { second = asText(r.value()); });
    });
    EXPECT_EQ(files.deliverCompleted(), 1);
    // The nested read waits for the next delivery even in synchronous mode, so a callback that
    // keeps asking for more cannot hold one delivery forever.
    EXPECT_EQ(second, "");
    EXPECT_EQ(files.deliverCompleted(), 1);
    EXPECT_EQ(second, "A");
}

TEST_F(PackageFilesTest, PathsOutsideThePackageAreRefused) {
    PackageFiles files(root, true);
    // sub/../images.zip would end up inside the root and is refused all the same, while a leading
    // ./ is accepted below. The explicit length of 3 keeps the zero byte in the last path; built
    // from the bare literal it would be just "a".
    const std::string refused[] = {"", "/etc/passwd", "../secret.txt", "sub/../../secret.txt", "sub/../images.zip",
                                   "link.txt", "..", (base / "secret.txt").string(), std::string("a\0b", 3)};
    for (const std::string& path : refused) {
        EXPECT_FALSE(files.resolve(path)) << path;
        bool called = false;
        files.readAsync(path, [&](Outcome<Bytes> r) {
            called = true;
            EXPECT_FALSE(r) << path;
        });
        files.deliverCompleted();
        // Without this check, a callback that never ran would skip the expectation inside it and
        // the test would still pass.
        EXPECT_TRUE(called);
    }
    EXPECT_TRUE(files.resolve("sub/a.txt"));
    EXPECT_TRUE(files.resolve("./images.zip"));
}

TEST_F(PackageFilesTest, ADirectoryIsNotAFile) {
    PackageFiles files(root);
    bool failed = false;
    // Unlike missing.png, this path exists, yet the read has to fail as well.
    files.readAsync("sub", [&](Outcome<Bytes> r) { failed = !r; });
    files.waitForReads();
    files.deliverCompleted();
    EXPECT_TRUE(failed);
}

TEST_F(PackageFilesTest, UndeliveredCallbacksAreDroppedWithTheReader) {
    bool called = false;
    {
        PackageFiles files(root);
        // The reader leaves its scope without a delivery. Whether or not the file has been read by
        // then, the callback may not run, since what it captured could already be gone.
        files.readAsync("images.zip", [&](Outcome<Bytes>) { called = true; });
    }
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace vh
