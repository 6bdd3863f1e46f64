#include "server/backend/push_mailbox.h"

#include "server/http/thread_name.h"

#include <algorithm>
#include <vector>

namespace semailles::backend {

PushMailbox::PushMailbox(std::chrono::milliseconds wait, MailboxLimits limits, Keep keep, Taken taken)
    : wait_(wait), limits_(limits), keep_(std::move(keep)), taken_(std::move(taken)), timer_([this] {
          service::nameThisThread("push-waits");
          expireWaits();
      }) {}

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

void PushMailbox::tellTaken(const std::string& id, std::int64_t upTo) const {
    if (taken_ && upTo > 0) taken_(id, upTo);
}

std::string PushMailbox::takeQueue(std::deque<Queued>& queue, std::int64_t& upTo) {
    std::string text = "[";
    for (const Queued& q : queue) {
        upTo = std::max(upTo, q.seq);
        text += (text.size() > 1 ? "," : "") + q.payload;
        auto sender = queuedBySender_.find(q.sender);
        if (sender != queuedBySender_.end() && --sender->second == 0) queuedBySender_.erase(sender);
    }
    queuedInAll_ -= queue.size();
    queue.clear();
    return text + "]";
}

bool PushMailbox::deliver(const std::string& id, const std::string& sender, std::string payload) {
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
            auto fromSender = static_cast<std::size_t>(std::count_if(
                queue.begin(), queue.end(), [&](const Queued& q) { return q.sender == sender; }));
            std::size_t& bySender = queuedBySender_[sender];
            if (queue.size() >= limits_.perDevice || fromSender >= limits_.perSenderPerDevice ||
                bySender >= limits_.perSender || queuedInAll_ >= limits_.inAll) {
                if (bySender == 0) queuedBySender_.erase(sender);
                if (queue.empty()) queued_.erase(id);
                return false;
            }
            std::int64_t seq = 0;
            try {
                if (keep_) seq = keep_(id, sender, payload);
            } catch (...) {
                if (bySender == 0) queuedBySender_.erase(sender);
                if (queue.empty()) queued_.erase(id);
                throw;
            }
            queue.push_back({sender, std::move(payload), seq});
            ++bySender;
            ++queuedInAll_;
            return true;
        }
    }
    answer(std::move(text));
    return true;
}

void PushMailbox::restore(const std::string& id, const std::string& sender, std::string payload,
                          std::int64_t seq) {
    std::lock_guard lock(mutex_);
    queued_[id].push_back({sender, std::move(payload), seq});
    ++queuedBySender_[sender];
    ++queuedInAll_;
}

void PushMailbox::wait(const std::string& id, Answer answer) {
    Answer previous;
    std::string text;
    std::int64_t upTo = 0;
    {
        std::lock_guard lock(mutex_);
        auto queued = queued_.find(id);
        if (queued != queued_.end() && !queued->second.empty()) {
            text = takeQueue(queued->second, upTo);
            queued_.erase(queued);
        } else {
            auto& waiter = waiters_[id];
            previous = std::move(waiter.answer);
            waiter = {std::move(answer), std::chrono::steady_clock::now() + wait_};
            changed_.notify_all();
        }
    }
    if (previous) previous("[]");
    if (!text.empty()) {
        tellTaken(id, upTo);
        answer(std::move(text));
    }
}

std::string PushMailbox::take(const std::string& id) {
    std::string text;
    std::int64_t upTo = 0;
    {
        std::lock_guard lock(mutex_);
        auto queued = queued_.find(id);
        if (queued == queued_.end()) return "[]";
        text = takeQueue(queued->second, upTo);
        queued_.erase(queued);
    }
    tellTaken(id, upTo);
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
            continue;
        }
        if (next == std::chrono::steady_clock::time_point::max())
            changed_.wait(lock);
        else
            changed_.wait_until(lock, next);
    }
}

} // namespace semailles::backend
