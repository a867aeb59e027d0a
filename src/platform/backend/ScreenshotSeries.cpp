/*
 * Hands pictures from the frame loop to one writer thread through a queue guarded by mutex_.
 * saveIfDue() reads the picture on the calling thread, starts the writer on first need and blocks
 * while the queue is full; writeQueued() takes pictures from the front and encodes them unlocked.
 * The waits share changed_, so a change wakes all waiters and each checks its own condition.
 */
#include "platform/backend/ScreenshotSeries.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/backend/Screenshot.h"

namespace vh {

ScreenshotSeries::~ScreenshotSeries() {
    // No writer means nothing was ever queued.
    if (!writer_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    writer_.join();
}

void ScreenshotSeries::start(int every, std::string outDir) {
    every_ = every;
    outDir_ = std::move(outDir);
    if (every_ > 0) Screenshot::makeFolder(outDir_);
}

void ScreenshotSeries::saveIfDue(SDL_Renderer* renderer, std::uint64_t frame) {
    if (!due(frame)) return;
    char name[32];
    // Frame 45 gives frame-000045.png; a 20-digit number still fits, taking 31 bytes with the
    // terminator.
    std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(frame));
    Shot shot{Screenshot::read(renderer), (std::filesystem::path(outDir_) / name).string()};
    if (shot.picture.empty()) return;
    std::unique_lock<std::mutex> lock(mutex_);
    if (!writer_.joinable()) writer_ = std::thread([this] { writeQueued(); });
    changed_.wait(lock, [this] { return queue_.size() < QUEUED; });
    queue_.push_back(std::move(shot));
    lock.unlock();
    changed_.notify_all();
}

void ScreenshotSeries::flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

void ScreenshotSeries::writeQueued() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and everything is written
        Shot shot = std::move(queue_.front());
        queue_.pop_front();
        // Set under the same lock as the pop, so flush() cannot find the queue empty and return
        // while this picture is still being written.
        writing_ = true;
        lock.unlock();
        changed_.notify_all();
        const std::string part = shot.path + ".part";
        if (Screenshot::writePng(shot.picture, part)) {
            std::error_code ec;
            std::filesystem::rename(part, shot.path, ec);
            if (ec) std::fprintf(stderr, "screenshot: cannot write %s: %s\n", shot.path.c_str(), ec.message().c_str());
        }
        lock.lock();
        writing_ = false;
        changed_.notify_all();
    }
}

}  // namespace vh
