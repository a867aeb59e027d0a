#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/archive/Outcome.h"

namespace vh {

// Files of the application's package (the assets folder given at start), read as raw bytes
// off the game thread.
//
// readAsync() queues a read and returns at once; a worker thread reads the file. The callback
// is never called on the worker: the frame loop calls deliverCompleted() once per frame,
// between frames, and the callbacks of the reads finished by then run there, on the game
// thread, in the order the reads were asked for. In synchronous mode (headless runs, tests)
// the file is read inside readAsync(), and its callback still waits for the next
// deliverCompleted(), so a run replays frame by frame whatever the disk does.
//
// Paths are relative, "/"-separated, inside the root: an absolute path, a ".." component or a
// path that leads out of the root (through a link) is refused with an error in the callback.
class PackageFiles {
public:
    using Callback = std::function<void(Outcome<Bytes>)>;

    // Files larger than this are refused.
    static constexpr std::uintmax_t MAX_FILE_SIZE = 512ull << 20;

    explicit PackageFiles(std::filesystem::path root, bool synchronous = false);
    // Joins the worker; callbacks not yet delivered are dropped without being called.
    ~PackageFiles();
    PackageFiles(const PackageFiles&) = delete;
    PackageFiles& operator=(const PackageFiles&) = delete;

    void readAsync(std::string_view path, Callback callback);
    // Game thread, between frames. Runs the callbacks of the reads finished so far, oldest
    // first, and returns how many ran. A callback may call readAsync(); that read is
    // delivered at a later call.
    int deliverCompleted();
    // Reads asked for whose callbacks have not run yet.
    std::size_t pending() const;
    // Blocks until every read asked for has finished (not delivered). For tests and start-up
    // screens only.
    void waitForReads();

    // The file's place on disk, or why it is refused.
    Outcome<std::filesystem::path> resolve(std::string_view path) const;
    const std::filesystem::path& root() const { return root_; }

    // Synchronous whole-file read with the size cap; no path checks.
    static Outcome<Bytes> readFile(const std::filesystem::path& file);

private:
    struct Job {
        std::string path;
        Callback callback;
        bool done = false;
        Outcome<Bytes> result = Outcome<Bytes>::failure("not read yet");
    };

    // Resolves and reads one file; the worker and synchronous mode share it.
    Outcome<Bytes> load(std::string_view path) const;
    void run();

    std::filesystem::path root_;
    bool synchronous_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::deque<std::shared_ptr<Job>> jobs_;     // in order of asking, until delivered
    std::deque<std::shared_ptr<Job>> toRead_;   // waiting for the worker
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace vh
