#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace semailles::service {

// A fixed number of threads running posted jobs in order. Blocking work (a store, a password hash)
// runs here so that the I/O threads never wait on it.
class WorkerPool {
  public:
    // `name` names its threads (see nameThisThread).
    WorkerPool(int threads, const char* name);
    // Runs what is still queued, then joins.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void post(std::function<void()> job);

  private:
    void work();

    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace semailles::service
