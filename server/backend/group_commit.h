#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

namespace semailles::backend {

// Group commit: writers queue their jobs; the one that finds no batch running takes every queued
// job and runs them as one batch (one transaction, one flush to disk), then hands the lead to the
// first job queued meanwhile. Each waiting writer is woken only when its own job is done or when
// it is given the lead, and on a lock of its own, so that the wake-ups do not queue on one lock.
template <class Job> class GroupCommit {
public:
    // Returns once `job` has run in a batch; `runBatch(const std::vector<Job*>&)` runs a whole
    // batch, in queue order, and may be called on any of the writers' threads.
    template <class RunBatch> void submit(Job& job, RunBatch&& runBatch) {
        Waiter mine;
        mine.job = &job;
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(&mine);
            if (!running_) {
                running_ = true;
                mine.state = State::Lead;
            }
        }
        {
            std::unique_lock own(mine.mutex);
            mine.woken.wait(own, [&] { return mine.state != State::Queued; });
            if (mine.state == State::Done) return;
        }
        std::vector<Waiter*> batch;
        {
            std::lock_guard lock(mutex_);
            batch.assign(queue_.begin(), queue_.end());
            queue_.clear();
        }
        std::vector<Job*> jobs;
        jobs.reserve(batch.size());
        for (Waiter* w : batch) jobs.push_back(w->job);
        runBatch(jobs);
        Waiter* next = nullptr;
        {
            std::lock_guard lock(mutex_);
            running_ = !queue_.empty();
            if (running_) next = queue_.front();
        }
        // The next batch first, so that it runs while this one's writers are being woken.
        if (next) tell(*next, State::Lead);
        for (Waiter* w : batch)
            if (w != &mine) tell(*w, State::Done);
    }

private:
    enum class State { Queued, Lead, Done };
    struct Waiter {
        Job* job = nullptr;
        std::mutex mutex;
        std::condition_variable woken;
        State state = State::Queued;
    };

    // Under the waiter's own lock: its state lives on its stack, gone once it returns.
    static void tell(Waiter& w, State state) {
        std::lock_guard own(w.mutex);
        w.state = state;
        w.woken.notify_one();
    }

    std::mutex mutex_;
    std::deque<Waiter*> queue_;
    bool running_ = false;
};

} // namespace semailles::backend
