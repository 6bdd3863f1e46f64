/*
 * Threads share one locked queue: post() appends a job and wakes one thread, and each thread loops
 * in work() taking the oldest job.
 */
#include "server/http/worker_pool.h"

#include "server/http/thread_name.h"

namespace semailles::service {

WorkerPool::WorkerPool(int threads, const char* name) {
    for (int i = 0; i < (threads > 0 ? threads : 1); ++i)
        threads_.emplace_back([this, name] {
            nameThisThread(name);
            work();
        });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    posted_.notify_all();
    for (auto& t : threads_)
        t.join();
}

void WorkerPool::post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    posted_.notify_one();
}

void WorkerPool::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            posted_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Woken with an empty queue means stopping; while jobs remain they are still taken,
            // which drains the queue at shutdown.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs unlocked, so jobs can overlap and may themselves post.
        job();
    }
}

} // namespace semailles::service
