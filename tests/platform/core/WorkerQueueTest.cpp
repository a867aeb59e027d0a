#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/WorkerQueue.h"

namespace vh {
namespace {

// The results do not depend on the workers: none, one or several, taken in any order.
TEST(WorkerQueueTest, EveryTicketGivesItsOwnResultWhateverTheWorkersAndTheOrder) {
    for (int workers : {0, 1, 4}) {
        SCOPED_TRACE(workers);
        WorkerQueue<std::string> queue(workers);
        std::vector<WorkerQueue<std::string>::Ticket> tickets;
        for (int i = 0; i < 40; ++i) tickets.push_back(queue.add([i] { return std::string(i % 7 + 1, char('a' + i % 26)); }));
        EXPECT_EQ(queue.untaken(), 40u);
        for (int i = 39; i >= 0; i -= 2) EXPECT_EQ(queue.take(tickets[i]), std::string(i % 7 + 1, char('a' + i % 26)));
        for (int i = 0; i < 40; i += 2) EXPECT_EQ(queue.take(tickets[i]), std::string(i % 7 + 1, char('a' + i % 26)));
        EXPECT_EQ(queue.untaken(), 0u);
        EXPECT_EQ(queue.unfinished(), 0u);
        // A ticket taken twice, or never given, gives the fallback.
        EXPECT_EQ(queue.take(tickets[3], "none"), "none");
        EXPECT_EQ(queue.take(999, "none"), "none");
    }
}

// A job no worker has started runs on the thread that asks for it, so what is needed now
// never waits behind a long job.
TEST(WorkerQueueTest, AJobNotStartedRunsOnTheAskingThreadWhileTheWorkerIsBusy) {
    std::promise<void> release;
    std::promise<void> started;
    std::shared_future<void> released = release.get_future().share();
    WorkerQueue<std::thread::id> queue(1);
    auto slow = queue.add([&started, released] {
        started.set_value();
        released.wait();
        return std::this_thread::get_id();
    });
    started.get_future().wait();
    auto quick = queue.add([] { return std::this_thread::get_id(); });
    EXPECT_EQ(queue.take(quick), std::this_thread::get_id());
    release.set_value();
    EXPECT_NE(queue.take(slow), std::this_thread::get_id());
}

}  // namespace
}  // namespace vh
