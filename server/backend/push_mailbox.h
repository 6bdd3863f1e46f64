#pragma once

#include "server/backend/store.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace semailles::backend {

// The devices waiting on this node for their notifications (a long-poll), over the mailbox the
// store keeps for every node: a wait is answered as soon as a notification is queued, through
// this node or another (the store tells), or with none when its time is up; it holds no thread.
// Each sender has a share of each device's queue and of the whole mailbox, so that one sender's
// flood cannot push the others' notifications out.
class PushMailbox {
  public:
    // Called once with the body: a JSON array of the notifications, oldest first.
    using Answer = std::function<void(std::string body)>;

    PushMailbox(Store& store, std::chrono::milliseconds wait, MailboxLimits limits = {});
    ~PushMailbox(); // every wait still open is answered with none
    PushMailbox(const PushMailbox&) = delete;
    PushMailbox& operator=(const PushMailbox&) = delete;

    // false when the device's queue, the sender's share of it, the sender's share of the mailbox
    // or the whole mailbox is full: the notification is dropped, and the caller says so. Throws
    // StoreError when the store fails: nothing is queued then.
    bool deliver(const std::string& id, const std::string& sender, const std::string& payload);
    // A device waits at most once at a time on a node: a new wait answers the one before with none.
    void wait(const std::string& id, Answer answer);
    // The device's notifications now, as wait would answer them, but without waiting: "[]" for none.
    std::string take(const std::string& id);
    // Answers every open wait with none now, and every later one at once: for the server that
    // parked them, before it goes.
    void answerAllWaits();

  private:
    struct Waiter {
        Answer answer;
        std::chrono::steady_clock::time_point deadline;
    };
    // Something may have been queued for `id` (empty: for anyone): a wait for it asks the store.
    void queued(const std::string& id);
    // Takes the wait of `id` out while the store is asked, so that what the store hands over goes
    // to exactly one answer.
    void check(const std::string& id);
    void expireWaits();

    Store& store_;
    std::chrono::milliseconds wait_;
    MailboxLimits limits_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, Waiter> waiters_;
    std::set<std::string> checking_; // their wait is out, asking the store
    std::set<std::string> again_;    // news came for them while it was
    bool closed_ = false; // the server that parked the waits is going
    bool stopping_ = false;
    std::thread timer_;
};

// Notifications' payloads as one JSON array.
std::string noticeList(const std::vector<std::string>& payloads);

} // namespace semailles::backend
