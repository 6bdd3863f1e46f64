/*
 * Matches notifications with devices by id under one mutex: a payload goes straight to a parked
 * wait if there is one, else into the device's queue until a later wait or take empties it. A
 * timer thread sleeps until the nearest deadline and answers the waits that ran out. Answers are
 * moved out of the maps and called after the mutex is released, so an answer may call the mailbox
 * again without deadlock.
 */
#include "server/backend/push_mailbox.h"

#include "server/http/thread_name.h"

#include <vector>

namespace semailles::backend {

PushMailbox::PushMailbox(std::chrono::milliseconds wait, std::size_t perDevice, std::size_t inAll)
    : wait_(wait), perDevice_(perDevice), inAll_(inAll), timer_([this] {
          service::nameThisThread("push-waits");
          expireWaits();
      }) {}

// Stops and joins the timer first, so the waits left over are answered here alone, with no second
// thread going through the map.
PushMailbox::~PushMailbox() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    timer_.join();
    answerAllWaits();
}

void PushMailbox::answerAllWaits() {
    std::map<std::string, Waiter> open;
    {
        std::lock_guard lock(mutex_);
        open.swap(waiters_);
    }
    for (auto& [id, waiter] : open)
        waiter.answer("[]");
}

// Joins payloads as they stand, without quoting or escaping, so each must already be valid JSON:
// {"a":1} and {"b":2} give [{"a":1},{"b":2}].
std::string PushMailbox::body(std::deque<std::string>& payloads) {
    std::string text = "[";
    for (const std::string& p : payloads)
        text += (text.size() > 1 ? "," : "") + p;
    payloads.clear();
    return text + "]";
}

bool PushMailbox::deliver(const std::string& id, std::string payload) {
    Answer answer;
    std::string text;
    {
        std::lock_guard lock(mutex_);
        auto waiting = waiters_.find(id);
        if (waiting != waiters_.end()) {
            answer = std::move(waiting->second.answer);
            waiters_.erase(waiting);
            text = "[" + payload + "]";
        } else {
            auto& queue = queued_[id];
            if (queue.size() >= perDevice_ || queuedInAll_ >= inAll_) return false;
            queue.push_back(std::move(payload));
            ++queuedInAll_;
            return true;
        }
    }
    answer(std::move(text));
    return true;
}

void PushMailbox::wait(const std::string& id, Answer answer) {
    Answer previous;
    std::string text;
    {
        std::lock_guard lock(mutex_);
        auto queued = queued_.find(id);
        // A queue can exist and be empty, when deliver made the entry but inAll_ was already
        // reached; such a device is parked like one without a queue.
        if (queued != queued_.end() && !queued->second.empty()) {
            queuedInAll_ -= queued->second.size();
            text = body(queued->second);
            queued_.erase(queued);
        } else {
            auto& waiter = waiters_[id];
            previous = std::move(waiter.answer);
            waiter = {std::move(answer), std::chrono::steady_clock::now() + wait_};
            // The timer may be sleeping without a deadline, so it must wake to take this one into
            // account.
            changed_.notify_all();
        }
    }
    if (previous) previous("[]");
    // body() yields at least "[]", so an empty text means the answer was parked above.
    if (!text.empty()) answer(std::move(text));
}

std::string PushMailbox::take(const std::string& id) {
    std::lock_guard lock(mutex_);
    auto queued = queued_.find(id);
    if (queued == queued_.end()) return "[]";
    queuedInAll_ -= queued->second.size();
    std::string text = body(queued->second);
    queued_.erase(queued);
    return text;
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
            // Other threads may have changed waiters_ while the lock was open, so the deadlines
            // are scanned afresh before sleeping.
            continue;
        }
        if (next == std::chrono::steady_clock::time_point::max())
            changed_.wait(lock);
        else
            changed_.wait_until(lock, next);
    }
}

} // namespace semailles::backend
