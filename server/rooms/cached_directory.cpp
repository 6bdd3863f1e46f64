/*
 * Answers a node's room-directory calls while one worker thread does the talking to the remote
 * directory. Writes are noted in maps and return at once; questions go through ask(), which queues
 * a query and waits a bounded time. work() sends the noted writes, then runs the queries,
 * releasing mutex_ around the remote calls. When an answer is late or missing, cutOff_ makes
 * questions fall back at once on what the node knows; after a failed call, resend_ makes the next
 * pass restate the node's own rooms and players.
 */
#include "server/rooms/cached_directory.h"

#include "server/http/thread_name.h"

namespace semailles::rooms {

namespace {
using SteadyClock = std::chrono::steady_clock;
// Storing a 33rd version's list first drops the other 32; refreshing a kept one drops nothing.
constexpr std::size_t kKeptLists = 32;
} // namespace

CachedDirectory::CachedDirectory(std::unique_ptr<RemoteDirectory> remote, Timing timing)
    : remote_(std::move(remote)), node_(remote_->node()), timing_(timing) {
    // Started last, with the state it uses already built. From here on only the worker calls
    // remote_, which is why node() is read above.
    thread_ = std::thread([this] { work(); });
}

CachedDirectory::~CachedDirectory() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Waits for the pass under way; writes noted since that pass took its maps are not sent.
    thread_.join();
}

void CachedDirectory::keepAlive() {
    std::lock_guard lock(mutex_);
    keepAliveDue_ = true;
    wake_.notify_one();
}

void CachedDirectory::publish(const RoomSummary& room) {
    std::lock_guard lock(mutex_);
    RoomKey key{room.gameVersion, room.name};
    // ownRooms_ is what the node holds now, kept for resending; roomWrites_ is the latest unsent
    // write for each room, so three publishes between two passes send one.
    ownRooms_[key] = room;
    roomWrites_[key] = room;
    wake_.notify_one();
}

void CachedDirectory::withdraw(const std::string& gameVersion, const std::string& name) {
    std::lock_guard lock(mutex_);
    RoomKey key{gameVersion, name};
    ownRooms_.erase(key);
    // An empty value means withdraw. It replaces an unsent publish rather than just erasing it, as
    // an earlier publish may already have reached the remote.
    roomWrites_[key] = std::nullopt;
    wake_.notify_one();
}

void CachedDirectory::setPresence(const std::string& userId, const std::string& room) {
    std::lock_guard lock(mutex_);
    ownPresence_[userId] = room;
    presenceWrites_[userId] = room;
    wake_.notify_one();
}

void CachedDirectory::clearPresence(const std::string& userId) {
    std::lock_guard lock(mutex_);
    ownPresence_.erase(userId);
    presenceWrites_[userId] = std::nullopt;
    wake_.notify_one();
}

std::optional<RoomSummary> CachedDirectory::claim(const RoomSummary& room) {
    // Shared with the query rather than kept on the stack: the worker may still write to it after
    // ask() has given up and this call has returned.
    auto holder = std::make_shared<std::optional<RoomSummary>>();
    bool answered = ask([holder, room](RemoteDirectory& r) { *holder = r.claim(room); },
                        // A claim whose caller gave up took a name for a room that was never made.
                        [holder, room](RemoteDirectory& r) {
                            if (!*holder) r.withdraw(room.gameVersion, room.name);
                        });
    if (!answered) return room; // the name cannot be taken safely: this node holds it, as far as it knows
    return *holder;
}

std::optional<RoomSummary> CachedDirectory::find(const std::string& gameVersion, const std::string& name) {
    auto found = std::make_shared<std::optional<RoomSummary>>();
    // An answer that finds nothing is final; the cached lists serve only when there was no answer.
    if (ask([found, gameVersion, name](RemoteDirectory& r) { *found = r.find(gameVersion, name); }))
        return *found;
    std::lock_guard lock(mutex_);
    if (auto it = lists_.find(gameVersion); it != lists_.end())
        for (const auto& room : it->second)
            if (room.name == name) return room;
    return std::nullopt;
}

std::vector<RoomSummary> CachedDirectory::list(const std::string& gameVersion) {
    auto rooms = std::make_shared<std::vector<RoomSummary>>();
    bool answered = ask([rooms, gameVersion](RemoteDirectory& r) { *rooms = r.list(gameVersion); });
    std::lock_guard lock(mutex_);
    if (answered) {
        // Game versions come from clients: the copies kept stay few.
        if (lists_.size() >= kKeptLists && !lists_.count(gameVersion)) lists_.clear();
        lists_[gameVersion] = *rooms;
        return *rooms;
    }
    auto it = lists_.find(gameVersion);
    return it == lists_.end() ? std::vector<RoomSummary>() : it->second;
}

std::vector<std::optional<std::string>> CachedDirectory::presence(const std::vector<std::string>& userIds) {
    auto where = std::make_shared<std::vector<std::optional<std::string>>>();
    if (ask([where, userIds](RemoteDirectory& r) { *where = r.presence(userIds); })) return *where;
    // Cut off: only this node's own players are known.
    std::vector<std::optional<std::string>> result;
    std::lock_guard lock(mutex_);
    for (const auto& userId : userIds) {
        auto it = ownPresence_.find(userId);
        result.push_back(it == ownPresence_.end() ? std::nullopt : std::optional<std::string>(it->second));
    }
    return result;
}

bool CachedDirectory::ask(std::function<void(RemoteDirectory&)> run, std::function<void(RemoteDirectory&)> undo) {
    std::unique_lock lock(mutex_);
    if (cutOff_) return false;
    auto query = std::make_shared<Query>();
    query->run = std::move(run);
    query->undo = std::move(undo);
    queries_.push_back(query);
    wake_.notify_one();
    // The wait releases the lock, which the worker needs to take the query. Once abandoned, a
    // query not yet run is skipped, and one under way is undone if it has an undo.
    if (!answered_.wait_for(lock, timing_.queryBound, [&] { return query->done; })) {
        query->abandoned = true;
        cutOff_ = true; // Redis is late: the next calls do not wait for it
        return false;
    }
    return query->answered;
}

void CachedDirectory::work() {
    service::nameThisThread("rooms-directory");
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        // While cut off, new work does not wake the worker: only stopping or the passing of
        // retryAt_ does.
        auto pending = [&] {
            return stopping_ || (!cutOff_ && (!queries_.empty() || keepAliveDue_ || !roomWrites_.empty() ||
                                              !presenceWrites_.empty()));
        };
        wake_.wait_until(lock, retryAt_, pending);
        if (stopping_) break;
        // Cut off, the node tries again once a period, its keep-alive serving as the probe.
        if (cutOff_) keepAliveDue_ = true;
        // Writes go first, so the queries are asked after what was noted before them is sent. If
        // the remote was not reached, the queries are not run but still marked done, which spares
        // their callers the full wait.
        bool reached = sendWrites(lock);
        while (!queries_.empty()) {
            auto query = queries_.front();
            queries_.pop_front();
            if (query->abandoned) continue;
            if (reached) {
                lock.unlock();
                query->run(*remote_);
                bool answered = remote_->answered();
                lock.lock();
                noteAnswer(answered);
                reached = answered;
                query->answered = answered;
            }
            query->done = true;
            // The callers share one condition variable, each waiting for its own query, so all are
            // woken.
            answered_.notify_all();
            // The lock is held from setting `done` to this test, so the caller cannot give up in
            // between: an answered claim is either delivered or undone.
            if (query->abandoned && query->answered && query->undo) {
                lock.unlock();
                query->undo(*remote_);
                lock.lock();
            }
        }
        retryAt_ = SteadyClock::now() + timing_.retryPeriod;
    }
}

// Sends every write noted so far, with lock held on entry and exit. Stops at the first call Redis
// does not answer and keeps what is left for the next try.
bool CachedDirectory::sendWrites(std::unique_lock<std::mutex>& lock) {
    // After a failed call everything the node holds is noted again; try_emplace leaves a write
    // already noted as it is.
    if (resend_) {
        for (const auto& [key, room] : ownRooms_)
            roomWrites_.try_emplace(key, room);
        for (const auto& [userId, room] : ownPresence_)
            presenceWrites_.try_emplace(userId, room);
        keepAliveDue_ = true;
        resend_ = false;
    }
    // Taken out whole, so that callers can note newer writes while the calls below run without the
    // lock.
    auto rooms = std::exchange(roomWrites_, {});
    auto presence = std::exchange(presenceWrites_, {});
    bool keepAlive = std::exchange(keepAliveDue_, false);
    lock.unlock();
    bool reached = true, called = false;
    auto call = [&](const std::function<void()>& write) {
        if (!reached) return false;
        write();
        called = true;
        reached = remote_->answered();
        return reached;
    };
    // Cleared only when answered; otherwise it is made due again below.
    if (keepAlive && call([&] { remote_->keepAlive(); })) keepAlive = false;
    for (auto it = rooms.begin(); it != rooms.end();) {
        const auto& [key, room] = *it;
        // A write is erased only once answered. With five rooms and the third unanswered, two are
        // gone, three are put back, and the presence writes are not tried.
        if (!call([&] { room ? remote_->publish(*room) : remote_->withdraw(key.first, key.second); })) break;
        it = rooms.erase(it);
    }
    for (auto it = presence.begin(); it != presence.end();) {
        const auto& [userId, room] = *it;
        if (!call([&] { room ? remote_->setPresence(userId, *room) : remote_->clearPresence(userId); })) break;
        it = presence.erase(it);
    }
    lock.lock();
    if (!reached) {
        // What was noted meanwhile is newer than what is put back.
        for (auto& [key, room] : rooms)
            roomWrites_.try_emplace(key, std::move(room));
        for (auto& [userId, room] : presence)
            presenceWrites_.try_emplace(userId, std::move(room));
        keepAliveDue_ = keepAliveDue_ || keepAlive;
    }
    // A pass with nothing to send made no call and proves nothing about the remote, so it leaves
    // the state alone.
    if (called) noteAnswer(reached);
    return reached;
}

// Needs the lock held. An answer ends the cut-off but leaves resend_ set: only sendWrites() clears
// it, once it has noted the node's state again.
void CachedDirectory::noteAnswer(bool answered) {
    if (answered) {
        cutOff_ = false;
        return;
    }
    ++failures_;
    cutOff_ = true;
    resend_ = true;
}

} // namespace semailles::rooms
