#include "platform/core/WorkerQueue.h"

#include <algorithm>
#include <string>

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vh {

namespace {

// Niceness of a worker: the scheduler gives the game thread the core whenever both want it.
constexpr int WORKER_NICENESS = 10;

}  // namespace

int workerQueueDefaultWorkers() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    int usable = 1;
    if (::sched_getaffinity(0, sizeof cores, &cores) == 0) usable = CPU_COUNT(&cores);
    return std::clamp(usable - 1, 1, 4);
}

void workerQueueEnterBackground(const char* threadName) {
    // On Linux a niceness set by thread id applies to that thread alone.
    const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
    ::setpriority(PRIO_PROCESS, tid, WORKER_NICENESS);
    // Thread names are at most 15 characters.
    char name[16] = {};
    std::copy_n(threadName, std::min<std::size_t>(15, std::char_traits<char>::length(threadName)), name);
    ::pthread_setname_np(::pthread_self(), name);
}

}  // namespace vh
