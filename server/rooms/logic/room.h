#pragma once

#include "server/rooms/logic/match_referee.h"
#include "server/rooms/logic/outbox.h"
#include "server/rooms/logic/room_options.h"
#include "server/rooms/logic/room_summary.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace semailles::rooms {

struct RoomPlayer {
    int actor = 0;
    SessionId session = 0;
    std::string userId;
    std::string nickname;
    nlohmann::json properties = nlohmann::json::object();
    std::string seat; // the secret that lets this player take its seat back after a drop
    // While the connection is gone in a running match: the seat is kept until then (session is 0).
    std::optional<std::chrono::steady_clock::time_point> awayUntil;
};

// A message the room keeps for players who arrive later, with the actor who sent it.
struct CachedEvent {
    int actor = 0;
    Frame frame;
};

// One room: its players in the order they came, actor numbers, the master, networked objects and
// the buffered messages. No locking: the service that owns it serialises every call.
class Room {
public:
    Room(std::string name, std::string gameVersion, RoomOptions options);

    const std::string& name() const { return name_; }
    const std::string& gameVersion() const { return gameVersion_; }
    const RoomOptions& options() const { return options_; }
    const std::vector<RoomPlayer>& players() const { return players_; }
    int master() const { return master_; }
    bool full() const;
    bool empty() const { return players_.empty(); }

    // The new player's actor number.
    int add(SessionId session, std::string userId, std::string nickname);
    // Removes the player, clears its cached messages and objects when the room says so, and passes
    // the master role on.
    void remove(int actor);
    RoomPlayer* player(int actor);

    // A room the service made for the two players of a finished match: only they may enter it, until
    // the deadline; then it is closed.
    void reserveFor(std::vector<std::string> userIds, std::chrono::steady_clock::time_point until) {
        reservedFor_ = std::move(userIds);
        reservedUntil_ = until;
    }
    bool admits(const std::string& userId) const {
        return reservedFor_.empty() || std::find(reservedFor_.begin(), reservedFor_.end(), userId) != reservedFor_.end();
    }
    const std::optional<std::chrono::steady_clock::time_point>& reservedUntil() const { return reservedUntil_; }
    void endReservation() { reservedUntil_.reset(); }
    // The rematch room made when both players of this room's match asked for one.
    const std::string& rematch() const { return rematch_; }
    void setRematch(std::string name) { rematch_ = std::move(name); }

    // The sessions following this room's match without playing in it, in the order they came.
    std::vector<SessionId>& watchers() { return watchers_; }
    const std::vector<SessionId>& watchers() const { return watchers_; }

    void setOpen(bool open) { options_.open = open; }
    void setVisible(bool visible) { options_.visible = visible; }
    void mergeProperties(const nlohmann::json& properties);

    int createObject(int owner);
    bool hasObject(int viewId) const { return objects_.count(viewId) > 0; }
    int ownerOf(int viewId) const { return objects_.at(viewId); }
    // The match the room holds, if it was made for one.
    MatchReferee* referee() { return referee_ ? &*referee_ : nullptr; }
    const MatchReferee* referee() const { return referee_ ? &*referee_ : nullptr; }
    std::size_t cacheSize() const { return cache_.size(); }
    void cache(int actor, Frame frame) { cache_.push_back({actor, std::move(frame)}); }
    const std::deque<CachedEvent>& cached() const { return cache_; }

    nlohmann::json playerJson(const RoomPlayer& player) const;
    nlohmann::json describe() const; // the room as a player who joins it sees it
    RoomSummary summary(const std::string& node) const;

private:
    std::string name_;
    std::string gameVersion_;
    RoomOptions options_;
    std::vector<RoomPlayer> players_;
    int nextActor_ = 1;
    int master_ = 0;
    int nextViewId_ = 1;
    std::map<int, int> objects_; // view id -> owner actor
    std::deque<CachedEvent> cache_;
    std::optional<MatchReferee> referee_;
    std::vector<std::string> reservedFor_;
    std::optional<std::chrono::steady_clock::time_point> reservedUntil_;
    std::string rematch_;
    std::vector<SessionId> watchers_;
};

} // namespace semailles::rooms
