#include <gtest/gtest.h>

#include <filesystem>

#include "platform/AllocationCounter.h"
#include "platform/archive/PackageFiles.h"

using namespace vh;

// deliverCompleted runs once per frame: a frame with nothing finished allocates nothing,
// before and after a delivery.
TEST(PackageFilesAllocation, IdleFramesAllocateNothing) {
    PackageFiles files(std::filesystem::temp_directory_path(), true);
    test::AllocationScope before;
    for (int i = 0; i < 100; ++i) EXPECT_EQ(files.deliverCompleted(), 0);
    EXPECT_EQ(before.count(), 0);

    bool called = false;
    files.readAsync("no-such-file.bin", [&](Outcome<Bytes> r) { called = !r; });
    EXPECT_EQ(files.deliverCompleted(), 1);
    EXPECT_TRUE(called);
    test::AllocationScope after;
    for (int i = 0; i < 100; ++i) files.deliverCompleted();
    EXPECT_EQ(after.count(), 0);
}
