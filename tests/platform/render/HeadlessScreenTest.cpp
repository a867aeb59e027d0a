/*
 * Checks through the renderer's copy counter that a headless screen draws only the frames it
 * saves, then that exactly those frames appear as files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "RenderFixture.h"
#include "platform/backend/SdlRenderer.h"

namespace fs = std::filesystem;
using namespace vh;
using namespace vh::test;

using HeadlessScreenTest = RenderFixture;

TEST_F(HeadlessScreenTest, DrawsOnlyTheFramesItWritesToDisk) {
    // The process id keeps runs at the same time apart, and leftovers are removed because the
    // listing below must match exactly.
    const fs::path out = fs::path(::testing::TempDir()) / ("varnholt-headless-screen-" + std::to_string(::getpid()));
    fs::remove_all(out);
    stage->addChild(rect(10, 10, 50, 50, 0xFF0000));
    stage->addChild(rect(100, 10, 50, 50, 0x00FF00));
    const SdlRenderer::Stats& stats = screen->renderer().stats();

    // Without screenshots nothing is drawn at all: the run is bound by its simulation.
    for (std::uint64_t frame = 1; frame <= 10; ++frame) screen->present(*stage, frame);
    EXPECT_EQ(stats.copies, 0u);

    screen->setScreenshots(4, out.string());
    for (std::uint64_t frame = 1; frame <= 10; ++frame) screen->present(*stage, frame);
    // Frames 4 and 8, two shapes each.
    EXPECT_EQ(stats.copies, 4u);
    // Flushed before the folder is listed, so that the pictures are on disk by then.
    screen->flushScreenshots();
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(out)) files.push_back(entry.path().filename().string());
    // Directory order is unspecified; with six-digit padding, name order is frame order.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"frame-000004.png", "frame-000008.png"}));
}
