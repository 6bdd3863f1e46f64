#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <vector>

namespace semailles::backend {

// Group commit: writers queue their jobs; the one that finds no batch running takes every queued
// job and runs them as one batch (one transaction, one flush to disk), then hands the lead to the
// first job queued meanwhile. Each waiting writer is woken only when its own job is done or when
// it is given the lead, not at the end of every batch.
template <class Job> class GroupCommit {
public:
    // Returns once `job` has run in a batch; `runBatch(std::vector<Job*>&)` runs a whole batch, in
    // queue order, and may be called on any of the writers' threads.
    template <class RunBatch> void submit(Job& job, RunBatch&& runBatch) {
        Waiter mine;
        mine.job = &job;
        std::unique_lock lock(mutex_);
        queue_.push_back(&mine);
        if (running_) {
            mine.woken.wait(lock, [&] { return mine.state != State::Queued; });
            if (mine.state == State::Done) return;
        }
        running_ = true;
        std::vector<Waiter*> batch(queue_.begin(), queue_.end());
        queue_.clear();
        lock.unlock();
        std::vector<Job*> jobs;
        jobs.reserve(batch.size());
        for (Waiter* w : batch) jobs.push_back(w->job);
        runBatch(jobs);
        lock.lock();
        // Woken under the lock: a waiter's state lives on its own stack, gone once it returns.
        for (Waiter* w : batch)
            if (w != &mine) {
                w->state = State::Done;
                w->woken.notify_one();
            }
        running_ = !queue_.empty();
        if (running_) {
            queue_.front()->state = State::Lead;
            queue_.front()->woken.notify_one();
        }
    }

private:
    enum class State { Queued, Lead, Done };
    struct Waiter {
        Job* job = nullptr;
        State state = State::Queued;
        std::condition_variable woken;
    };

    std::mutex mutex_;
    std::deque<Waiter*> queue_;
    bool running_ = false;
};

} // namespace semailles::backend
