#pragma once

#include "server/http/thread_name.h"

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace semailles::backend {

// Group commit: writes queue up, and a thread of its own takes every queued write and runs them
// as one batch (one transaction, one flush to disk). Telling the writers is shared out among a
// few other threads, which do it while the next batch runs. A writer either waits for its batch
// (submit) or leaves a completion that a telling thread runs (post), so that a request needs no
// thread of its own while its write is on disk. Declare it after everything `runBatch` uses: it
// runs until it is destroyed.
template <class Job> class GroupCommit {
  public:
    using RunBatch = std::function<void(const std::vector<Job*>&)>;
    using Done = std::function<void(Job&)>;

    explicit GroupCommit(RunBatch runBatch, int tellers = 4) : runBatch_(std::move(runBatch)) {
        for (int i = 0; i < (tellers > 0 ? tellers : 1); ++i)
            tellers_.push_back(std::make_unique<Teller>());
        for (auto& teller : tellers_)
            teller->thread = std::thread([&t = *teller] {
                service::nameThisThread("tell");
                t.run();
            });
        committer_ = std::thread([this] {
            service::nameThisThread("commit");
            commit();
        });
    }
    // Runs and tells what is still queued, then joins.
    ~GroupCommit() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        queued_.notify_one();
        committer_.join();
        for (auto& teller : tellers_)
            teller->stop();
    }
    GroupCommit(const GroupCommit&) = delete;
    GroupCommit& operator=(const GroupCommit&) = delete;

    // `done` runs on a telling thread once the job's batch has run.
    void post(std::unique_ptr<Job> job, Done done) {
        Job* raw = job.get();
        enqueue({raw, std::move(job), std::move(done)});
    }

    // Returns once the job's batch has run.
    void submit(Job& job) {
        std::mutex mutex;
        std::condition_variable finished;
        bool ran = false;
        // Told under its lock: the lock and the flag live on this stack, gone once submit returns.
        enqueue({&job, nullptr, [&](Job&) {
                     std::lock_guard lock(mutex);
                     ran = true;
                     finished.notify_one();
                 }});
        std::unique_lock lock(mutex);
        finished.wait(lock, [&] { return ran; });
    }

  private:
    struct Entry {
        Job* job;
        std::unique_ptr<Job> owned;
        Done done;
    };

    struct Teller {
        std::mutex mutex;
        std::condition_variable given;
        std::vector<Entry> entries;
        bool stopping = false;
        std::thread thread;

        void give(std::vector<Entry>& more) {
            bool wasIdle;
            {
                std::lock_guard lock(mutex);
                wasIdle = entries.empty();
                for (Entry& e : more)
                    entries.push_back(std::move(e));
            }
            if (wasIdle) given.notify_one();
        }
        void stop() {
            {
                std::lock_guard lock(mutex);
                stopping = true;
            }
            given.notify_one();
            thread.join();
        }
        void run() {
            std::vector<Entry> told;
            for (;;) {
                {
                    std::unique_lock lock(mutex);
                    given.wait(lock, [this] { return stopping || !entries.empty(); });
                    if (entries.empty()) return;
                    told.swap(entries);
                }
                for (Entry& e : told)
                    e.done(*e.job);
                told.clear();
            }
        }
    };

    void enqueue(Entry entry) {
        bool wasEmpty;
        {
            std::lock_guard lock(mutex_);
            wasEmpty = queue_.empty();
            queue_.push_back(std::move(entry));
        }
        // A busy commit thread looks at the queue again after its batch: no wake-up needed.
        if (wasEmpty) queued_.notify_one();
    }

    void commit() {
        std::vector<Entry> batch;
        std::vector<Job*> jobs;
        std::vector<Entry> share;
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (queue_.empty()) return;
                batch.swap(queue_);
            }
            jobs.clear();
            for (const Entry& e : batch)
                jobs.push_back(e.job);
            runBatch_(jobs);
            // Each teller gets a slice, so that no one thread sends every answer.
            std::size_t slice = (batch.size() + tellers_.size() - 1) / tellers_.size();
            for (std::size_t first = 0, t = 0; first < batch.size(); first += slice, ++t) {
                share.clear();
                for (std::size_t i = first; i < std::min(batch.size(), first + slice); ++i)
                    share.push_back(std::move(batch[i]));
                tellers_[(nextTeller_ + t) % tellers_.size()]->give(share);
            }
            ++nextTeller_;
            batch.clear();
        }
    }

    RunBatch runBatch_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::vector<Entry> queue_;
    bool stopping_ = false;
    std::size_t nextTeller_ = 0;
    std::vector<std::unique_ptr<Teller>> tellers_;
    std::thread committer_;
};

} // namespace semailles::backend
