#pragma once

#include "server/rooms/redis_directory.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace semailles::rooms {

// The shared directory as a node's room service sees it, under the lock that relays moves. One
// thread of its own makes every call to Redis, so that a frozen or restarted Redis never holds
// that lock for long:
// - writes (this node's rooms, its players' presence, its keep-alive) are noted and never waited
//   for; the thread sends the latest state of each room and player;
// - questions (claims, lookups, room lists, presence) go through the thread and wait queryBound at
//   most. Once Redis is late or does not answer, the node is cut off: nothing waits any more,
//   room lists and lookups answer from the last lists seen, presence from this node's own players,
//   and claims are refused (a name cannot be taken safely). The thread tries again every
//   retryPeriod; when Redis answers, it sends this node's whole state again, as a restarted Redis
//   has lost it.
class CachedDirectory final : public Directory {
public:
    struct Timing {
        std::chrono::milliseconds queryBound{50};
        std::chrono::milliseconds retryPeriod{500};
    };

    CachedDirectory(std::unique_ptr<RemoteDirectory> remote, Timing timing);
    ~CachedDirectory() override;
    CachedDirectory(const CachedDirectory&) = delete;
    CachedDirectory& operator=(const CachedDirectory&) = delete;

    const std::string& node() const override { return node_; }
    void keepAlive() override;
    void publish(const RoomSummary& room) override;
    void withdraw(const std::string& gameVersion, const std::string& name) override;
    std::optional<RoomSummary> claim(const RoomSummary& room) override;
    std::optional<RoomSummary> find(const std::string& gameVersion, const std::string& name) override;
    std::vector<RoomSummary> list(const std::string& gameVersion) override;
    void setPresence(const std::string& userId, const std::string& room) override;
    void clearPresence(const std::string& userId) override;
    std::vector<std::optional<std::string>> presence(const std::vector<std::string>& userIds) override;

    // Whether the node is cut off from Redis, as described above.
    bool cutOff() const { return cutOff_; }
    // Calls to Redis that had no answer, since start.
    std::uint64_t failures() const { return failures_; }

private:
    using RoomKey = std::pair<std::string, std::string>; // game version, name
    struct Query {
        std::function<void(RemoteDirectory&)> run;
        std::function<void(RemoteDirectory&)> undo; // when the caller gave up but Redis answered
        bool done = false, answered = false, abandoned = false;
    };

    // Runs `run` on the thread and waits for it; false when the node is cut off, the wait is
    // over or Redis did not answer.
    bool ask(std::function<void(RemoteDirectory&)> run, std::function<void(RemoteDirectory&)> undo = {});
    void work();
    bool sendWrites(std::unique_lock<std::mutex>& lock);
    void noteAnswer(bool answered);

    std::unique_ptr<RemoteDirectory> remote_;
    const std::string node_;
    const Timing timing_;

    mutable std::mutex mutex_;
    std::condition_variable wake_, answered_;
    bool stopping_ = false;
    // What this node holds, as it was told; sent again after Redis comes back.
    std::map<RoomKey, RoomSummary> ownRooms_;
    std::map<std::string, std::string> ownPresence_;
    // Writes not sent yet: nullopt removes.
    std::map<RoomKey, std::optional<RoomSummary>> roomWrites_;
    std::map<std::string, std::optional<std::string>> presenceWrites_;
    bool keepAliveDue_ = false;
    bool resend_ = false;
    std::chrono::steady_clock::time_point retryAt_;
    std::deque<std::shared_ptr<Query>> queries_;
    std::map<std::string, std::vector<RoomSummary>> lists_; // the last seen, by game version
    std::atomic<bool> cutOff_{false};
    std::atomic<std::uint64_t> failures_{0};
    std::thread thread_;
};

} // namespace semailles::rooms
