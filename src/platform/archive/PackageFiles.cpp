/*
 * Reads files below one root folder off the calling thread and hands the results back in the order
 * of asking. A request becomes a Job shared by two queues: toRead_, from which the worker takes
 * it, and jobs_, where it stays until deliverCompleted() collects it for its callback. mutex_
 * guards both queues, the stop flag and the jobs' results. load() passes each path through
 * resolve() before readFile() opens the file.
 */
#include "platform/archive/PackageFiles.h"

#include <fstream>

namespace vh {

namespace fs = std::filesystem;

PackageFiles::PackageFiles(fs::path root, bool synchronous) : root_(std::move(root)), synchronous_(synchronous) {
    if (!synchronous_) worker_ = std::thread([this] { run(); });
}

PackageFiles::~PackageFiles() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so that the worker cannot miss it between testing its wait
        // condition and going to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

Outcome<fs::path> PackageFiles::resolve(std::string_view path) const {
    auto refuse = [&](const char* why) {
        return Outcome<fs::path>::failure("package: refused \"" + std::string(path) + "\": " + why);
    };
    if (path.empty()) return refuse("empty path");
    if (path.find('\0') != std::string_view::npos) return refuse("NUL in path");
    fs::path rel(path);
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return refuse("absolute path");
    for (const auto& part : rel)
        if (part == "..") return refuse("\"..\" in path");
    std::error_code ec;
    fs::path root = fs::weakly_canonical(root_, ec);
    if (ec) return refuse("package folder unavailable");
    fs::path full = fs::weakly_canonical(root / rel, ec);
    if (ec) return refuse("cannot resolve");
    // Compared component by component, after links are resolved on both sides: with root
    // /data/assets, the path /data/assets2/x differs at the second component and is refused, where
    // a plain text prefix would match. A file that does not exist passes here and fails in
    // readFile().
    auto [rootEnd, fullIt] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
    if (rootEnd != root.end()) return refuse("leads out of the package");
    return Outcome<fs::path>::success(full);
}

Outcome<Bytes> PackageFiles::readFile(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return Outcome<Bytes>::failure("package: no file " + file.string());
    auto size = fs::file_size(file, ec);
    if (ec) return Outcome<Bytes>::failure("package: cannot read " + file.string() + ": " + ec.message());
    if (size > MAX_FILE_SIZE) return Outcome<Bytes>::failure("package: " + file.string() + " is too large");
    std::ifstream in(file, std::ios::binary);
    Bytes bytes(static_cast<std::size_t>(size));
    // read() fails when fewer bytes arrive than were asked for; an empty file asks for none and
    // succeeds.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return Outcome<Bytes>::failure("package: cannot read " + file.string());
    // A file that grew while being read is taken at the size it had; one that shrank fails above.
    return Outcome<Bytes>::success(std::move(bytes));
}

Outcome<Bytes> PackageFiles::load(std::string_view path) const {
    auto where = resolve(path);
    return where ? readFile(where.value()) : Outcome<Bytes>::failure(where.error());
}

void PackageFiles::readAsync(std::string_view path, Callback callback) {
    auto job = std::make_shared<Job>();
    job->path = std::string(path);
    job->callback = std::move(callback);
    std::lock_guard lock(mutex_);
    jobs_.push_back(job);
    if (synchronous_) {
        // Runs with mutex_ held, so load() and what it calls must not lock it.
        job->result = load(job->path);
        job->done = true;
        return;
    }
    toRead_.push_back(job);
    wake_.notify_one();
}

void PackageFiles::run() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !toRead_.empty(); });
            // Tested before the queue, so reads still waiting at shutdown are abandoned.
            if (stopping_) return;
            job = toRead_.front();
            toRead_.pop_front();
        }
        // The lock is released during the disk read, so the game thread can queue and deliver
        // meanwhile.
        Outcome<Bytes> result = load(job->path);
        {
            std::lock_guard lock(mutex_);
            job->result = std::move(result);
            job->done = true;
        }
        finished_.notify_all();
    }
}

int PackageFiles::deliverCompleted() {
    {
        // Most frames have nothing to deliver: they return here without allocating.
        std::lock_guard lock(mutex_);
        if (jobs_.empty() || !jobs_.front()->done) return 0;
    }
    std::deque<std::shared_ptr<Job>> ready;
    {
        std::lock_guard lock(mutex_);
        // Stops at the first unfinished job: if the second read is done before the first, both
        // wait.
        while (!jobs_.empty() && jobs_.front()->done) {
            ready.push_back(std::move(jobs_.front()));
            jobs_.pop_front();
        }
    }
    // Callbacks run without the lock, because one that calls readAsync() would otherwise lock
    // mutex_ twice.
    for (auto& job : ready)
        if (job->callback) job->callback(std::move(job->result));
    return static_cast<int>(ready.size());
}

std::size_t PackageFiles::pending() const {
    std::lock_guard lock(mutex_);
    return jobs_.size();
}

void PackageFiles::waitForReads() {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] {
        for (const auto& job : jobs_)
            if (!job->done) return false;
        return true;
    });
}

}  // namespace vh
