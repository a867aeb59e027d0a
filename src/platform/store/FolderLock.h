#pragma once

#include <filesystem>

namespace vh {

// An advisory lock on a data folder: the file "varnholt.lock" in it, locked with flock. The
// first store of this process in a folder takes the lock, and the process keeps it until it
// ends; another process (a second window, a test beside a running game) finds the folder in
// use. A child forked by this process shares the lock it holds.
//
// The lock guards writers only: the store replaces its file by a rename, so a reader in any
// process sees an old or a new whole file. A folder where the lock file cannot be made (a
// read-only disk, a file system without locks) is not taken for one in use: the caller goes
// on, and its writes fail or succeed on their own.
class FolderLock {
public:
    enum class State { Held, InUse, Unavailable };

    // Takes the folder's lock, or finds that this process holds it already. Never blocks.
    static State take(const std::filesystem::path& folder);

    static constexpr const char* FILE_NAME = "varnholt.lock";
};

}  // namespace vh
