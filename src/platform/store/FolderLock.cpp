#include "platform/store/FolderLock.h"

#include <cerrno>
#include <mutex>
#include <set>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vh {

FolderLock::State FolderLock::take(const std::filesystem::path& folder) {
    // The folders whose lock this process holds. Their descriptors stay open on purpose: the
    // lock lasts as long as the process.
    static std::mutex mutex;
    static std::set<std::string> held;

    std::error_code ec;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(folder, ec);
    const std::string key = (ec ? folder : canonical).string();
    std::lock_guard guard(mutex);
    if (held.count(key)) return State::Held;

    const std::filesystem::path file = folder / FILE_NAME;
    // Close-on-exec, so that a program this process starts does not keep the folder locked.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return State::Unavailable;
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        int err = errno;
        ::close(fd);
        return err == EWOULDBLOCK ? State::InUse : State::Unavailable;
    }
    held.insert(key);
    return State::Held;
}

}  // namespace vh
