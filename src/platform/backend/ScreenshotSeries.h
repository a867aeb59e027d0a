#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/PixelImage.h"

namespace vh {

// A series of screenshots: every `every`-th frame read back from the renderer and written as
// <outDir>/frame-NNNNNN.png by a writer thread of the series, so that a frame pays only for
// the read-back, not for the PNG's compression. Files appear whole (written under a
// temporary name and then renamed) and in frame order; the pictures are the frame's, so the
// files are the same whatever the timing. At most QUEUED pictures wait for the writer; a
// frame that would add one more waits for it. A file that cannot be written is reported on
// stderr by the writer. flush() and the destructor wait until every file is written. The
// writer shares nothing with the game but its locked queue.
class ScreenshotSeries {
public:
    static constexpr std::size_t QUEUED = 3;

    ScreenshotSeries() = default;
    ~ScreenshotSeries();
    ScreenshotSeries(const ScreenshotSeries&) = delete;
    ScreenshotSeries& operator=(const ScreenshotSeries&) = delete;

    // every <= 0: no screenshots. Makes the folder (a folder that cannot be made is reported).
    void start(int every, std::string outDir);
    bool due(std::uint64_t frame) const { return every_ > 0 && frame % static_cast<std::uint64_t>(every_) == 0; }
    // Reads the renderer's picture and queues its file when the frame is one of the series.
    void saveIfDue(SDL_Renderer* renderer, std::uint64_t frame);
    // Waits until every queued file is written.
    void flush();

private:
    struct Shot {
        PixelImage picture;
        std::string path;
    };
    void writeQueued();

    int every_ = 0;
    std::string outDir_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Shot> queue_;
    bool writing_ = false;
    bool stopping_ = false;
    std::thread writer_;
};

}  // namespace vh
