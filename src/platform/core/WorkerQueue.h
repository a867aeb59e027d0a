#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace vh {

// Work done on background threads while the game goes on, each result handed to the thread
// that asks for it: the archive's images and the sounds are decoded this way at start-up.
//
// add() queues a job and returns its ticket at once; the workers run the queued jobs in ticket
// order. take() returns a ticket's result: at once when a worker has finished it, after
// waiting when one is running it, and run on the calling thread when no worker has started it
// yet, so that what is needed now never queues behind what is not. A job must give the same
// result on any thread (it touches nothing the game thread uses), so a run is the same
// whatever the timing.
//
// The workers run at a lower priority than the game thread: they fill the time a frame leaves
// idle and never take a frame's time from it on a busy core. Destroying the queue stops the
// workers after the jobs they are running; the rest are dropped without running.
template <class T>
class WorkerQueue {
public:
    using Ticket = std::size_t;

    // With 0 workers every job runs in take().
    explicit WorkerQueue(int workers = defaultWorkers(), const char* threadName = "worker") {
        for (int i = 0; i < workers; ++i)
            workers_.emplace_back([this, threadName] {
                enterBackground(threadName);
                work();
            });
    }
    ~WorkerQueue() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        queued_.notify_all();
        for (auto& worker : workers_) worker.join();
    }
    WorkerQueue(const WorkerQueue&) = delete;
    WorkerQueue& operator=(const WorkerQueue&) = delete;

    Ticket add(std::function<T()> job) {
        Ticket ticket;
        {
            std::lock_guard lock(mutex_);
            ticket = jobs_.size();
            jobs_.push_back(Job{std::move(job)});
            ++untaken_;
            ++unfinished_;
        }
        queued_.notify_one();
        return ticket;
    }

    // The job's result, once per ticket; `fallback` for a ticket never given or already taken.
    T take(Ticket ticket, T fallback = T()) {
        std::unique_lock lock(mutex_);
        if (ticket >= jobs_.size() || jobs_[ticket].state == State::taken) return fallback;
        Job& job = jobs_[ticket];
        if (job.state == State::queued) {
            job.state = State::running;
            lock.unlock();
            run(job);
            lock.lock();
        }
        finished_.wait(lock, [&job] { return job.state == State::finished; });
        job.state = State::taken;
        --untaken_;
        return std::exchange(job.result, std::move(fallback));
    }

    // Jobs queued whose results are not taken yet.
    std::size_t untaken() const {
        std::lock_guard lock(mutex_);
        return untaken_;
    }
    // Jobs that have not finished yet.
    std::size_t unfinished() const {
        std::lock_guard lock(mutex_);
        return unfinished_;
    }

    // One worker fewer than the cores this process may run on, at least one, at most four.
    static int defaultWorkers();

private:
    enum class State { queued, running, finished, taken };
    struct Job {
        std::function<T()> work;
        State state = State::queued;
        T result{};
    };

    // Lowers the calling thread's priority and names it.
    static void enterBackground(const char* threadName);

    // The job's function runs outside the lock; only the thread that set it running touches it.
    void run(Job& job) {
        T result = job.work();
        {
            std::lock_guard lock(mutex_);
            job.result = std::move(result);
            job.work = nullptr;
            job.state = State::finished;
            --unfinished_;
        }
        finished_.notify_all();
    }

    void work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            while (next_ < jobs_.size() && jobs_[next_].state != State::queued) ++next_;
            if (stopping_) return;
            if (next_ == jobs_.size()) {
                queued_.wait(lock);
                continue;
            }
            Job& job = jobs_[next_++];
            job.state = State::running;
            lock.unlock();
            run(job);
            lock.lock();
        }
    }

    mutable std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable finished_;
    std::deque<Job> jobs_;  // by ticket; a deque keeps each job in place as more are added
    std::size_t next_ = 0;  // no job before it is queued
    std::size_t untaken_ = 0;
    std::size_t unfinished_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

// The parts that do not depend on T (WorkerQueue.cpp).
int workerQueueDefaultWorkers();
void workerQueueEnterBackground(const char* threadName);

template <class T>
int WorkerQueue<T>::defaultWorkers() {
    return workerQueueDefaultWorkers();
}

template <class T>
void WorkerQueue<T>::enterBackground(const char* threadName) {
    workerQueueEnterBackground(threadName);
}

}  // namespace vh
