/*
 * Parks one callback per waiting device and settles it when news of a notice comes, when a newer
 * wait replaces it, or when a timer thread finds its deadline passed. News and new waits both go
 * through check, which reads the store without holding the mutex and then picks the callback that
 * gets the result. That mutex guards the wait map, the two id sets and the flags, and callbacks
 * run only once it is released. One condition variable serves both the timer and a shutdown
 * waiting for running checks.
 */
#include "server/backend/push_mailbox.h"

#include "server/http/thread_name.h"

#include <vector>

namespace semailles::backend {

// Payloads go in verbatim, so each must already be valid JSON. A size above 1 means an element is
// already there: {"a":1} and {"b":2} give [{"a":1},{"b":2}], and no payload gives "[]".
std::string noticeList(const std::vector<std::string>& payloads) {
    std::string text = "[";
    for (const std::string& payload : payloads) {
        if (text.size() > 1) text += ',';
        text += payload;
    }
    return text + "]";
}

// The thread starts inside the initializer list and uses the mutex, the map and the flags at once,
// so timer_ must stay the last member declared.
PushMailbox::PushMailbox(Store& store, std::chrono::milliseconds wait, MailboxLimits limits)
    : store_(store), wait_(wait), limits_(limits), timer_([this] {
          service::nameThisThread("push-waits");
          expireWaits();
      }) {
    store_.watchNotices([this](const std::string& id) { queued(id); });
}

PushMailbox::~PushMailbox() {
    store_.watchNotices({});
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that the timer cannot miss it between testing the flag and going
        // to sleep.
        stopping_ = true;
    }
    changed_.notify_all();
    timer_.join();
    answerAllWaits();
}

void PushMailbox::answerAllWaits() {
    std::map<std::string, Waiter> open;
    {
        // No wait is taken from now on, and those out asking the store come back first.
        std::unique_lock lock(mutex_);
        closed_ = true;
        // A check that puts its wait back does so before it leaves checking_, so the swap below
        // collects that wait too.
        changed_.wait(lock, [&] { return checking_.empty(); });
        open.swap(waiters_);
    }
    for (auto& [id, waiter] : open)
        waiter.answer("[]");
}

bool PushMailbox::deliver(const std::string& id, const std::string& sender, const std::string& payload) {
    if (!store_.queueNotice(id, sender, payload, limits_)) return false;
    queued(id);
    return true;
}

void PushMailbox::wait(const std::string& id, Answer answer) {
    Answer previous;
    {
        std::unique_lock lock(mutex_);
        if (closed_) {
            lock.unlock();
            return answer("[]");
        }
        auto& waiter = waiters_[id];
        previous = std::move(waiter.answer);
        waiter = {std::move(answer), std::chrono::steady_clock::now() + wait_};
    }
    // The timer may be sleeping with no limit or until a later deadline, so it has to recompute
    // its next wake-up.
    changed_.notify_all();
    if (previous) previous("[]");
    // Notices may have been queued before the device began to wait, so the store is asked straight
    // away.
    check(id);
}

std::string PushMailbox::take(const std::string& id) { return noticeList(store_.takeNotices(id)); }

void PushMailbox::queued(const std::string& id) {
    if (!id.empty()) return check(id);
    // The ids are copied because check locks the mutex itself and changes the map.
    std::vector<std::string> ids;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [waiting, waiter] : waiters_)
            ids.push_back(waiting);
    }
    for (const std::string& waiting : ids)
        check(waiting);
}

void PushMailbox::check(const std::string& id) {
    Waiter waiter;
    {
        std::lock_guard lock(mutex_);
        // One check per id runs at a time; a latecomer leaves a mark that makes the running one
        // look again.
        if (checking_.count(id)) {
            again_.insert(id);
            return;
        }
        auto found = waiters_.find(id);
        if (found == waiters_.end()) return;
        waiter = std::move(found->second);
        waiters_.erase(found);
        checking_.insert(id);
    }
    for (;;) {
        std::vector<std::string> notices;
        bool failed = false;
        try {
            notices = store_.takeNotices(id);
        } catch (const StoreError&) {
            failed = true; // the wait goes on: the next news or its end answers it
        }
        Answer first, second;
        std::string body = noticeList(notices);
        {
            std::lock_guard lock(mutex_);
            // News came during the read, so the empty result may be outdated. After a failure the
            // mark stays, and the end of this pass acts on it.
            if (notices.empty() && !failed && again_.erase(id)) continue;
            auto newer = waiters_.find(id);
            if (!notices.empty()) {
                // A wait that came meanwhile is the device's newest: it gets them.
                if (newer != waiters_.end()) {
                    first = std::move(newer->second.answer);
                    waiters_.erase(newer);
                    second = std::move(waiter.answer);
                } else {
                    first = std::move(waiter.answer);
                }
            } else if (newer != waiters_.end() || closed_ ||
                       waiter.deadline <= std::chrono::steady_clock::now()) {
                body = "[]";
                first = std::move(waiter.answer);
            } else {
                // The wait returns with its first deadline, so repeated checks never prolong it.
                waiters_.emplace(id, std::move(waiter));
            }
        }
        if (first) first(std::move(body));
        if (second) second("[]");
        // Still marked while answering, so that a server going waits for the answers to be out.
        bool again = false;
        {
            std::lock_guard lock(mutex_);
            checking_.erase(id);
            // Catches news that came after the last read, while the answers were going out.
            again = again_.erase(id) > 0;
        }
        changed_.notify_all();
        if (again) check(id);
        return;
    }
}

void PushMailbox::expireWaits() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        auto now = std::chrono::steady_clock::now();
        auto next = std::chrono::steady_clock::time_point::max();
        std::vector<Answer> expired;
        for (auto it = waiters_.begin(); it != waiters_.end();) {
            if (it->second.deadline <= now) {
                expired.push_back(std::move(it->second.answer));
                it = waiters_.erase(it);
            } else {
                next = std::min(next, it->second.deadline);
                ++it;
            }
        }
        if (!expired.empty()) {
            lock.unlock();
            for (auto& answer : expired)
                answer("[]");
            lock.lock();
            // The map may have changed while unlocked, so the scan starts over.
            continue;
        }
        // The maximum stands for no open wait: sleep until notified.
        if (next == std::chrono::steady_clock::time_point::max())
            changed_.wait(lock);
        else
            changed_.wait_until(lock, next);
    }
}

} // namespace semailles::backend
