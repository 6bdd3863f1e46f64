#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace semailles::backend {

// Notifications queued at once.
struct MailboxLimits {
    std::size_t perDevice = 32;
    std::size_t perSenderPerDevice = 4; // so that one sender's flood leaves room for the others
    std::size_t perSender = 200;        // over every device
    std::size_t inAll = 20'000;
};

// The notifications on their way to the devices the backend registered, and the devices waiting
// for them (a long-poll): a wait is answered as soon as a notification comes, or with none when
// its time is up; it holds no thread. Each sender has a share of each device's queue and of the
// whole mailbox, so that one sender's flood cannot push the others' notifications out. A
// notification that waits for its device is kept (Keep, in the store) until the device has it, so
// that it outlives a restart.
class PushMailbox {
  public:
    // Called once with the body: a JSON array of the notifications, oldest first.
    using Answer = std::function<void(std::string body)>;

    // Keeps a notification that must wait for its device; returns its seq. May throw: nothing is
    // queued then.
    using Keep = std::function<std::int64_t(const std::string& id, const std::string& sender,
                                            const std::string& payload)>;
    // Called once a device has its notifications, up to seq `upTo`.
    using Taken = std::function<void(const std::string& id, std::int64_t upTo)>;

    explicit PushMailbox(std::chrono::milliseconds wait, MailboxLimits limits = {}, Keep keep = {},
                         Taken taken = {});
    ~PushMailbox(); // every wait still open is answered with none
    PushMailbox(const PushMailbox&) = delete;
    PushMailbox& operator=(const PushMailbox&) = delete;

    // false when the device's queue, the sender's share of it, the sender's share of the mailbox
    // or the whole mailbox is full: the notification is dropped, and the caller says so.
    bool deliver(const std::string& id, const std::string& sender, std::string payload);
    // Queues again what was kept before a restart, oldest first, before any delivery.
    void restore(const std::string& id, const std::string& sender, std::string payload, std::int64_t seq);
    // A device waits at most once at a time: a new wait answers the one before with none.
    void wait(const std::string& id, Answer answer);
    // The device's notifications now, as wait would answer them, but without waiting: "[]" for none.
    std::string take(const std::string& id);
    // Answers every open wait with none now: for the server that parked them, before it goes.
    void answerAllWaits();

  private:
    struct Waiter {
        Answer answer;
        std::chrono::steady_clock::time_point deadline;
    };
    struct Queued {
        std::string sender;
        std::string payload;
        std::int64_t seq = 0;
    };
    void expireWaits();
    // The queue's notifications as one answer; empties it, gives back its counts and sets `upTo`
    // to its last seq. Locked.
    std::string takeQueue(std::deque<Queued>& queue, std::int64_t& upTo);
    void tellTaken(const std::string& id, std::int64_t upTo) const;

    std::chrono::milliseconds wait_;
    MailboxLimits limits_;
    Keep keep_;
    Taken taken_;
    std::size_t queuedInAll_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, std::deque<Queued>> queued_;
    std::map<std::string, std::size_t> queuedBySender_;
    std::map<std::string, Waiter> waiters_;
    bool stopping_ = false;
    std::thread timer_;
};

} // namespace semailles::backend
