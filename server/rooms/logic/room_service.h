#pragma once

#include "server/rooms/logic/directory.h"
#include "server/rooms/logic/match_results.h"
#include "server/rooms/logic/outbox.h"
#include "server/rooms/logic/rate_limiter.h"
#include "server/rooms/logic/room.h"
#include "server/rooms/logic/service_limits.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>

namespace semailles::rooms {

inline constexpr int kProtocolVersion = 1;

// The rooms of one node and what its clients ask of them: the lobby, matchmaking, player and
// room properties, networked objects, buffered calls and friend status. The transport calls it
// one message at a time (it does no locking); answers and events go out through the outbox.
class RoomService {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // `directory` (not owned; may be null) shares the lobby and presence with other nodes; `clock` times
    // the seats kept for dropped players; `results` (not owned; may be null) is told how each refereed
    // match ended.
    RoomService(
        Outbox& outbox, ServiceLimits limits, Directory* directory = nullptr,
        Clock clock = [] { return std::chrono::steady_clock::now(); }, MatchResults* results = nullptr);

    void open(SessionId session);
    // Handles one client message. A reason when the message breaks the protocol: the transport
    // then closes that connection with it, and nothing else has changed.
    std::optional<std::string> handle(SessionId session, const nlohmann::json& message);
    // The connection is gone: its player leaves its room, or, in a running match, is away and keeps its
    // seat for the grace period.
    void close(SessionId session);
    // Seats kept past their grace period are given up: the player has left; rematch rooms past their
    // wait are closed. The transport calls it about once a second.
    void expireAwaySeats();
    // Tells every client the node is going away.
    void announceClosing(const std::string& reason);
    // Sends the lobby's clients the room lists that changed since the last call. The transport
    // calls it a few times a second, so that a burst of changes costs one list per client.
    void flushRoomLists();
    // With a directory: keeps this node alive and re-sends room lists that changed elsewhere.
    void refreshFromDirectory();

    std::size_t sessionCount() const { return sessions_.size(); }
    std::size_t roomCount() const { return rooms_.size(); }
    std::size_t runningMatchCount() const;
    // Moves the referees accepted, since start.
    std::uint64_t movesRefereed() const { return movesRefereed_; }
    // Whether `op` is a message of the protocol, so that only known names are counted by name.
    bool handles(const std::string& op) const { return handlers_.count(op) != 0; }
    // The user id a session said hello with, for log lines.
    std::string userIdOf(SessionId session) const;

private:
    struct Session {
        bool greeted = false;
        std::string gameVersion;
        std::string userId;
        std::string nickname;
        bool inLobby = false;
        std::string roomKey; // empty when in no room
        int actor = 0;
        std::string lastRoomList; // the last list sent, to send only changes
        std::string watchingKey;  // the match room this client watches, empty when none
        // The player's wins and defeats as the backend keeps them, when the transport learnt them with
        // the proof of its user id (the hello's "record", which only the transport may set).
        nlohmann::json record;
        std::optional<RateLimiter> chatRate; // made with the first chat line
    };
    using Handler = std::optional<std::string> (RoomService::*)(SessionId, Session&, const nlohmann::json&);

    std::optional<std::string> hello(SessionId, Session&, const nlohmann::json&);
    std::optional<std::string> joinLobby(SessionId, Session&, const nlohmann::json&);
    std::optional<std::string> getRoomList(SessionId, Session&, const nlohmann::json&);
    std::optional<std::string> joinRandom(SessionId, Session&, const nlohmann::json&);
    std::optional<std::string> createRoom(SessionId, Session&, const nlohmann::json&);
    std::optional<std::string> joinOrCreate(SessionId, Session&, const nlohmann::json&);
    std::optional<std::string> joinRoom(SessionId, Session&, const nlohmann::json&);
    std::optional<std::string> leaveRoom(SessionId, Session&, const nlohmann::json&);
    std::optional<std::string> setPlayerProperties(SessionId, Session&, const nlohmann::json&);
    std::optional<std::string> setNickname(SessionId, Session&, const nlohmann::json&);
    std::optional<std::string> setRoomProperties(SessionId, Session&, const nlohmann::json&);
    std::optional<std::string> instantiate(SessionId, Session&, const nlohmann::json&);
    std::optional<std::string> rpc(SessionId, Session&, const nlohmann::json&);
    // A player's card in a match room shows its proven user id and the backend's record, whatever its
    // game wrote: the arguments of "majInfoProfil" as the service relays them.
    static nlohmann::json cardOf(const Session& session);
    std::optional<std::string> findFriends(SessionId, Session&, const nlohmann::json&);
    std::optional<std::string> rejoinRoom(SessionId, Session&, const nlohmann::json&);
    // A chat line to the room (room_chat.h), relayed to every player with the sender's proven user id and
    // kept nowhere.
    std::optional<std::string> chat(SessionId, Session&, const nlohmann::json&);

    // Watching (match_watchers.cpp): a client follows a running match without a seat in it.
    std::optional<std::string> watchRoom(SessionId, Session&, const nlohmann::json&);
    // A watcher asks what only players may: refused, answered, and nothing else happens.
    bool refuseFromWatcher(SessionId id, const Session& session, const std::string& op,
                           const nlohmann::json& message);
    void stopWatching(SessionId id, Session& session);
    // The room is gone: its watchers are told and watch nothing more.
    void endWatching(Room& room, const std::string& reason);
    void tellWatchers(const Room& room, const nlohmann::json& message);
    // The number of watchers, to the players and the watchers.
    void watchersChanged(const Room& room);

    static std::string key(const std::string& gameVersion, const std::string& name);
    Room* roomOf(const Session& session);
    bool refuseWhenInRoom(SessionId id, const Session& session, const char* failedOp);
    std::optional<std::string> checkOptions(const nlohmann::json& message, RoomOptions& options);
    // Outcome of looking a name up: a room here, a room elsewhere, or nothing.
    std::optional<RoomSummary> remoteRoom(const std::string& gameVersion, const std::string& name);
    void createAndEnter(SessionId id, Session& session, std::string name, RoomOptions options);
    void enter(SessionId id, Session& session, Room& room);
    void leave(Session& session);
    // The player is gone from the room; the room goes when it is empty.
    void removePlayer(Room& room, int actor);
    // The player's connection is gone but its seat is kept.
    void keepSeat(Room& room, int actor);
    // The match of `room` is over: its result goes to `results_` once, when two different proven
    // players played it.
    void reportResult(Room& room);
    // Both players of the finished match in `room` asked for a rematch: the room they meet in, which
    // only they may enter, named unguessably and told to them as the room property "rematch".
    void makeRematch(Room& room);
    // Refuses a player the room does not admit (a rematch room is for its two players only).
    bool refuseStranger(SessionId id, const Session& session, const Room& room, const char* failedOp);
    void redirect(SessionId id, const std::string& node, nlohmann::json then);
    std::string generatedName();
    static std::string seatSecret();

    void send(SessionId to, const nlohmann::json& message);
    // Session 0 is a player away from its seat: nothing reaches it.
    void sendFrame(SessionId to, const Frame& frame) {
        if (to != 0) outbox_.send(to, frame);
    }
    void sendToRoom(const Room& room, const nlohmann::json& message, int exceptActor = 0);
    Frame frame(nlohmann::json message) const;
    void roomChanged(const Room& room);
    void roomGone(const std::string& gameVersion, const std::string& name);
    void sendRoomList(SessionId id, Session& session, const nlohmann::json& rooms, bool always);
    void pushRoomLists(const std::string& gameVersion);
    nlohmann::json roomList(const std::string& gameVersion);
    void updatePresence(const Session& session);

    Outbox& outbox_;
    ServiceLimits limits_;
    Directory* directory_;
    MatchResults* results_;
    std::uint64_t movesRefereed_ = 0;
    Clock clock_;
    std::map<SessionId, Session> sessions_;
    std::map<std::string, std::unique_ptr<Room>> rooms_; // by key(gameVersion, name)
    std::map<std::string, std::uint64_t> roomOrder_;     // creation order, oldest first for matchmaking
    std::uint64_t nextRoomOrder_ = 0;
    std::multimap<std::string, SessionId> byUserId_;
    std::set<std::string> changedLists_; // game versions whose room list changed
    std::mt19937_64 names_;
    const std::map<std::string, Handler> handlers_;
};

} // namespace semailles::rooms
