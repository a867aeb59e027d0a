/*
 * Keeps a whole store in memory as one map value and mirrors it to a single JSON file. Opening
 * takes the folder lock, then reads the file once; after that, reads are served from entries_
 * alone. Each change goes into entries_ first, and writeFile() then serialises the entire map and
 * swaps the file by rename. A file that cannot be used ends up in moveAside(), and the store
 * carries on with its empty map. saving_, settled before the file is read, decides whether the
 * disk may be changed at all.
 */
#include "platform/store/LocalStore.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

#include "platform/store/FolderLock.h"
#include "platform/store/Json.h"

namespace vh {

namespace {

// The stamp has a fixed width of 16 characters, so names that carry it sort in order of time.
std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

bool writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    // write() may accept fewer bytes than asked: if 4096 of 10000 go out, the next round starts at
    // byte 4096 with 5904 left. A call interrupted by a signal before it wrote anything is simply
    // repeated.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// A rename changes the folder, not the file, so fsync on the file alone does not make the new name
// durable; the folder needs its own.
bool fsyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

std::unique_ptr<LocalStore> LocalStore::open(const std::filesystem::path& dataDir, std::string_view name) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) std::cerr << "store: cannot create data folder " << dataDir << ": " << ec.message() << "\n";
    // Without this, the first save past the process's file-size limit would end the game on
    // the spot, leaving a stale temporary file; ignored, the write fails with EFBIG.
    std::signal(SIGXFSZ, SIG_IGN);
    std::unique_ptr<LocalStore> store(new LocalStore(dataDir / (std::string(name) + ".json"), std::string(name)));
    // The lock is tried only in a folder that exists. It must come before readFile(), because
    // moveAside() looks at saving_ to decide whether it may rename the file.
    if (!ec) {
        if (FolderLock::take(dataDir) == FolderLock::State::InUse) {
            store->saving_ = false;
            std::cerr << "store: the data folder " << dataDir
                      << " is in use by another running copy of the game; this one runs without saving\n";
        }
    }
    store->readFile();
    return store;
}


// A variable that is set but empty counts as not set. The last fallback is relative to the working
// directory.
std::filesystem::path LocalStore::defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "varnholt";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "varnholt";
    return "varnholt-data";
}

LocalStore::LocalStore(std::filesystem::path path, std::string name) : path_(std::move(path)), name_(std::move(name)) {}

void LocalStore::readFile() {
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        // Saved at once, since the exists() call below may change errno.
        int err = errno;
        std::error_code ec;
        // A file that is there but cannot be opened would be replaced by the first save:
        // it is kept aside like a corrupt one. A file that was not there when opened is a
        // first start, even when another copy of the game writes it an instant later.
        if (err != ENOENT && std::filesystem::exists(path_, ec))
            moveAside(std::string("it cannot be opened: ") + std::strerror(err));
        return;  // otherwise a first start
    }
    // Read no more than one chunk past the cap: a huge file is refused without being loaded.
    std::string text;
    char chunk[16384];
    // The last, partial chunk fails read() but still has a gcount above 0, so it is appended. A
    // file of exactly 4194304 bytes fills 256 chunks and passes: the 257th read finds nothing. One
    // byte more ends the loop above the cap.
    while (text.size() <= MAX_FILE_SIZE && in.read(chunk, sizeof chunk).gcount() > 0)
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        in.close();
        moveAside("it cannot be read");
        return;
    }
    in.close();
    if (text.size() > MAX_FILE_SIZE) {
        moveAside("it holds more than the " + std::to_string(MAX_FILE_SIZE) + " bytes a store may");
        return;
    }
    Json::Decoded decoded = Json::decode(text, JsonFlavour::Store);
    // Until this point entries_ is still the empty map it was created with, so each early return
    // leaves a usable empty store.
    if (decoded.value && decoded.value->isMap()) {
        entries_ = std::move(*decoded.value);
        return;
    }
    moveAside(decoded.value ? "its top is not an object" : decoded.error);
}

void LocalStore::moveAside(const std::string& why) {
    if (!saving_) {
        std::cerr << "store: " << path_ << " is unreadable (" << why
                  << "); left in place for the copy of the game that owns it, starting with an empty store\n";
        return;
    }
    const std::string stamp = ".corrupt-" + utcStamp();
    std::filesystem::path aside = path_;
    aside += stamp;
    // symlink_status does not follow links, so a link whose target is gone still counts as a taken
    // name.
    auto taken = [](const std::filesystem::path& p) {
        std::error_code e;
        auto status = std::filesystem::symlink_status(p, e);
        return !e && status.type() != std::filesystem::file_type::not_found;
    };
    // A copy kept earlier in the same second is not replaced.
    for (int n = 2; taken(aside) && n < 1000; ++n) {
        // Built afresh from path_ each time so that suffixes do not pile up: the second copy
        // within one second ends in "-2", the third in "-3".
        aside = path_;
        aside += stamp + "-" + std::to_string(n);
    }
    std::error_code ec;
    std::filesystem::rename(path_, aside, ec);
    if (ec)
        std::cerr << "store: " << path_ << " is unreadable (" << why << ") and could not be moved aside ("
                  << ec.message() << "); starting with an empty store\n";
    else
        std::cerr << "store: " << path_ << " is unreadable (" << why << "); kept as " << aside
                  << ", starting with an empty store\n";
}

bool LocalStore::writeFile() {
    // Silent here, because open() has already said that this copy runs without saving.
    if (!saving_) return false;
    // The flavour must match the one readFile() decodes with; Plain would write an unset number as
    // null, and it would come back as null.
    const std::string text = Json::encodePretty(entries_, JsonFlavour::Store) + "\n";
    if (text.size() > MAX_FILE_SIZE) {
        std::cerr << "store: saving " << path_ << " failed: it would hold " << text.size() << " bytes, more than the "
                  << MAX_FILE_SIZE << " a store may; the old file is kept\n";
        return false;
    }
    // The temporary file sits beside the real one because rename() cannot cross file systems.
    // O_TRUNC below empties one left over from an interrupted save.
    std::filesystem::path temp = path_;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        std::cerr << "store: saving " << path_ << " failed: cannot create " << temp << ": " << std::strerror(errno)
                  << "; the old file is kept\n";
        return false;
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the store's
    // name on an incomplete file.
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    int err = errno;
    // close() stands on the left of && so that the descriptor is released even when writing
    // failed.
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), path_.c_str()) != 0) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        std::cerr << "store: saving " << path_ << " failed: " << std::strerror(err) << "; the old file is kept\n";
        ::unlink(temp.c_str());
        return false;
    }
    // A path without a folder part has an empty parent, which open() would refuse, hence ".". By
    // now the new file is in place, so a failed sync is reported but the save still counts as
    // done.
    if (!fsyncFolder(path_.parent_path().empty() ? std::filesystem::path(".") : path_.parent_path())) {
        std::cerr << "store: saved " << path_ << " but could not sync its folder: " << std::strerror(errno) << "\n";
    }
    return true;
}

std::optional<StoreValue> LocalStore::load(std::string_view key) const {
    // Returns a copy, so the caller's changes to it do not reach the store.
    if (const StoreValue* v = entries_.find(key)) return *v;
    return std::nullopt;
}

bool LocalStore::save(std::string_view key, const StoreValue& value) {
    // Memory changes before the write. As writeFile() serialises all of entries_, the next write
    // that succeeds also carries changes whose own write failed.
    entries_.set(key, value);
    return writeFile();
}

bool LocalStore::remove(std::string_view key) {
    // A missing key returns before the file is considered, so this gives true even while saving is
    // off.
    if (!entries_.erase(key)) return true;
    return writeFile();
}

std::vector<std::string> LocalStore::keys() const {
    std::vector<std::string> out;
    // Insertion order: a key saved again keeps its place, while one removed and then saved moves
    // to the end.
    for (const auto& [k, v] : entries_.asMap()) out.push_back(k);
    return out;
}

}  // namespace vh
