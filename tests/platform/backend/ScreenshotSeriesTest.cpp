/*
 * Renders frames off screen, lets a series save those that fall on its interval as PNG files, and
 * reads the results back. The expected names, count and colours all follow from the frame number
 * alone. A second run gives the series a folder that cannot be made and looks for the errors on
 * stderr.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/archive/ImageCodec.h"
#include "platform/backend/HeadlessScreen.h"
#include "platform/backend/ScreenshotSeries.h"
#include "platform/backend/SdlContext.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"

using namespace vh;
namespace fs = std::filesystem;

namespace {

// Frame 2 gives 0x200000 + 0x1000 + 0x40 = 0x201040. The low byte is 0x40 for every frame, so no
// frame's colour equals the 1 that colourIn returns on failure.
std::uint32_t colourOfFrame(std::uint64_t frame) { return 0x100000u * (frame % 15) + 0x0800u * frame + 0x40; }

// The colour at (5, 5) of a PNG file, or 1 when it cannot be read.
std::uint32_t colourIn(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto image = ImageCodec::decodePng(bytes);
    return image ? image->at(5, 5) & 0xFFFFFF : 1;
}

std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // A directory is listed in no set order. Frame numbers are padded with zeros to six digits, so
    // sorting by name also sorts by frame.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// More shots than the writer's queue holds, each of a frame of its own colour: every file is
// written whole, under its frame's name, with that frame's picture, by the time flush returns
// or the series ends.
TEST(ScreenshotSeries, EveryShotIsWrittenWholeWithItsFramesPicture) {
    SdlContext sdl(true, "");
    ASSERT_TRUE(sdl.ok()) << sdl.error();
    HeadlessScreen screen(80, 48, sdl.fonts().get(), {});
    auto stage = make<Stage>();
    auto square = make<Shape>();
    stage->addChild(square);
    const fs::path out = fs::path(::testing::TempDir()) / "varnholt-screenshot-series";
    for (bool flushFirst : {true, false}) {
        SCOPED_TRACE(flushFirst ? "flushed" : "ended");
        // Files left by the first pass would otherwise satisfy the checks of the second.
        fs::remove_all(out);
        // Every second frame is saved, so this makes 2 * QUEUED shots, twice what the queue holds.
        constexpr std::uint64_t FRAMES = 4 * ScreenshotSeries::QUEUED;
        {
            // The enclosing block ends the series before the files are checked. In the pass
            // without flush, its destructor has to finish the queued writes.
            ScreenshotSeries series;
            series.start(2, out.string());
            for (std::uint64_t frame = 1; frame <= FRAMES; ++frame) {
                auto& g = square->graphics();
                g.clear();
                g.beginFill(colourOfFrame(frame));
                g.drawRect(0, 0, Stage::STAGE_WIDTH, Stage::STAGE_HEIGHT);
                g.endFill();
                screen.render(*stage);
                series.saveIfDue(screen.sdlRenderer(), frame);
            }
            if (flushFirst) {
                series.flush();
                EXPECT_EQ(filesIn(out).size(), FRAMES / 2);
            }
        }
        const auto names = filesIn(out);
        ASSERT_EQ(names.size(), FRAMES / 2);
        for (std::uint64_t frame = 2; frame <= FRAMES; frame += 2) {
            char name[32];
            std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(frame));
            // Frame 2 is at index 0, frame 4 at index 1. The size asserted above keeps the index
            // in range.
            EXPECT_EQ(names[frame / 2 - 1], name);
            EXPECT_EQ(colourIn(out / name), colourOfFrame(frame)) << name;
        }
    }
}

TEST(ScreenshotSeries, AFolderThatCannotBeWrittenIsReportedAndTheRunGoesOn) {
    SdlContext sdl(true, "");
    ASSERT_TRUE(sdl.ok()) << sdl.error();
    HeadlessScreen screen(16, 16, sdl.fonts().get(), {});
    auto stage = make<Stage>();
    const fs::path blocker = fs::path(::testing::TempDir()) / "varnholt-screenshot-blocker";
    fs::remove_all(blocker);
    // The temporary stream closes with this statement and leaves a plain file where the path needs
    // a folder, so blocker/shots cannot be created.
    std::ofstream(blocker) << "a file where the folder would be";
    ::testing::internal::CaptureStderr();
    {
        ScreenshotSeries series;
        series.start(1, (blocker / "shots").string());
        for (std::uint64_t frame = 1; frame <= 3; ++frame) {
            screen.render(*stage);
            series.saveIfDue(screen.sdlRenderer(), frame);
        }
        series.flush();
    }
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("screenshot: cannot make"), std::string::npos) << errors;
    // The last frame's name shows that the earlier failures did not stop later shots from being
    // attempted.
    EXPECT_NE(errors.find("frame-000003.png"), std::string::npos) << errors;
    fs::remove(blocker);
}
