#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace semailles::platform {

// A room, player or call value as it travels: nothing, a flag, a whole number, a decimal or a text.
using RoomValue = std::variant<std::monostate, bool, std::int64_t, double, std::string>;
using RoomProperties = std::map<std::string, RoomValue>;

struct RoomCreation {
    std::string name;   // empty: the service names the room
    int maxPlayers = 0; // 0: the service's limit
    bool visible = true;
    bool open = true;
    bool publishUserIds = false;
    bool cleanupCacheOnLeave = true; // a leaving player's buffered calls and objects are dropped
    RoomProperties properties;
    std::vector<std::string> lobbyProperties; // properties shown in the room list, in this order
};

struct RoomListing {
    std::string name;
    int players = 0;
    int maxPlayers = 0;
    bool open = true;
    RoomProperties properties; // the lobby-visible ones
};

struct RoomPlayer {
    int actor = 0;
    std::string nickname;
    std::string userId; // empty unless the room publishes user ids (or it is this client)
    RoomProperties properties;
};

struct CurrentRoom {
    std::string name;
    int maxPlayers = 0;
    bool open = true;
    bool visible = true;
    RoomProperties properties;
    int masterActor = 0;
    std::vector<RoomPlayer> players; // in the order they came
    int watchers = 0;                // clients watching the room's match
};

struct NetworkObject {
    int viewId = 0;
    int ownerActor = 0;
    std::string prefab;
    std::vector<RoomValue> data;
};

struct RemoteCall {
    int senderActor = 0;
    int viewId = 0;
    std::string method;
    std::vector<RoomValue> args;
};

struct FriendStatus {
    std::string userId;
    bool online = false;
    std::string room; // empty when in no room
};

// The match a room referees, as it played it: what a player who comes back after a drop catches up on.
struct MatchSoFar {
    struct Move {
        std::string side; // "humain" or "bot"
        int row = 0;
        int column = 0;
    };
    std::vector<Move> moves; // in the order they were played
    std::string toMove;
    bool started = false;
    bool over = false;
    // Each side's counts as the room holds them, row 0 columns 0..7 then row 1: a phone that catches up
    // can check that its board is the room's.
    std::vector<int> humain, bot;
};

// A match this client watches without playing: how it was laid, who plays it, and its moves so far, which
// grow as the room plays them.
struct WatchedMatch {
    std::string room;
    std::string variant;                    // "NdiriNaMo" or "Avion"
    std::string red, blue;                  // the players' proven names
    std::vector<int> startHumain, startBot; // each side's layout, row 0 columns 0..7 then row 1
    std::vector<MatchSoFar::Move> moves;
    std::string toMove; // "humain" or "bot", as the watch began
    bool over = false;
    int watchers = 0;
};

// A chat line as the room relayed it: from a player of the room, under the user id the service proved.
struct ChatLine {
    int senderActor = 0;
    std::string from;
    int phrase = -1; // a quick phrase's number, or -1 for a text
    std::string text;
};

// What arrived in the current room, in order: a scene loaded after the room was joined catches up on it.
using RoomEvent = std::variant<NetworkObject, RemoteCall>;

enum class RoomsState { Disconnected, Connecting, Connected, Reconnecting };

// What the room service tells the game. Every call arrives on the main thread from poll().
class RoomsListener {
public:
    virtual ~RoomsListener() = default;
    virtual void onConnected() {}
    virtual void onJoinedLobby() {}
    virtual void onRoomListUpdated(const std::vector<RoomListing>&) {}
    virtual void onRandomJoinFailed(const std::string& /*reason*/) {}
    virtual void onCreateRoomFailed(const std::string& /*reason*/) {}
    virtual void onJoinRoomFailed(const std::string& /*reason*/) {}
    virtual void onJoinedRoom() {}
    virtual void onLeftRoom() {}
    virtual void onPlayerEntered(const RoomPlayer&) {}
    virtual void onPlayerLeft(const RoomPlayer&) {}
    virtual void onMasterClientSwitched(int /*newMasterActor*/) {}
    virtual void onPlayerPropertiesChanged(const RoomPlayer&, const RoomProperties& /*changed*/) {}
    virtual void onRoomPropertiesChanged(const RoomProperties& /*changed*/) {}
    virtual void onObjectCreated(const NetworkObject&) {}
    virtual void onRemoteCall(const RemoteCall&) {}
    // The room refused one of this client's calls (a move the rules do not allow); nobody else saw it.
    virtual void onCallRefused(const RemoteCall&, const std::string& /*reason*/) {}
    // Another player's connection dropped in a running match: its seat is kept this many seconds.
    virtual void onPlayerAway(const RoomPlayer&, int /*seconds*/) {}
    virtual void onPlayerBack(const RoomPlayer&) {}
    // This client is back in the seat it held before its connection dropped, with the match so far;
    // or it could not take the seat back (its grace period is over) and is in no room.
    virtual void onRejoinedRoom(const MatchSoFar&) {}
    virtual void onRejoinFailed(const std::string& /*reason*/) {}
    virtual void onFriendStatus(const std::vector<FriendStatus>&) {}
    // Watching: the match so far has come (Rooms::watched()), or the room cannot be watched; one more move
    // (already in watched()); the number of watchers, for a player or a watcher; the room is gone. A watcher
    // hears of the players' drops and departures through onPlayerAway, onPlayerBack and onPlayerLeft.
    virtual void onWatching(const WatchedMatch&) {}
    virtual void onWatchFailed(const std::string& /*reason*/) {}
    virtual void onWatchedMove(const MatchSoFar::Move&) {}
    virtual void onWatchersChanged(int /*count*/) {}
    virtual void onWatchEnded(const std::string& /*reason*/) {}
    // A chat line in this client's room, its own lines included (as the others read them); kept nowhere.
    virtual void onChat(const ChatLine&) {}
    virtual void onChatRefused(const std::string& /*reason*/) {}
    // The service could not be reached or dropped the connection; the client tries again by itself
    // when it was connected, and reports onConnected once it is back (in no room).
    virtual void onConnectionLost(const std::string& /*reason*/) {}
    virtual void onServiceError(const std::string& /*reason*/) {}
};

// The room-based multiplayer service. Requests are queued at once and answered by listener calls
// from poll(), which the engine calls once a frame on the main thread.
class Rooms {
public:
    virtual ~Rooms() = default;

    virtual void connect(const std::string& gameVersion, const std::string& userId,
                         const std::string& nickname) = 0;
    virtual void disconnect() = 0;
    virtual void joinLobby() = 0;
    virtual void requestRoomList() = 0;
    virtual void joinRandomRoom(const RoomProperties& expected, int maxPlayers) = 0;
    virtual void createRoom(const RoomCreation& room) = 0;
    virtual void joinOrCreateRoom(const RoomCreation& room) = 0; // by room.name
    virtual void joinRoom(const std::string& name) = 0;
    virtual void leaveRoom() = 0;
    virtual void setPlayerProperties(const RoomProperties& changed) = 0;
    virtual void setNickname(const std::string& nickname) = 0;
    virtual void setRoomProperties(const RoomProperties& changed) = 0;
    virtual void setRoomOpen(bool open) = 0;
    virtual void setRoomVisible(bool visible) = 0;
    // The object, with its view id, comes back through onObjectCreated on every client of the room.
    virtual void instantiate(const std::string& prefab, const std::vector<RoomValue>& data) = 0;
    // To the other players of the room; a buffered call is replayed, in order, to later arrivals.
    virtual void callOthers(int viewId, const std::string& method, const std::vector<RoomValue>& args,
                            bool buffered) = 0;
    virtual void findFriends(const std::vector<std::string>& userIds) = 0;
    // Follows the match of that room without playing it; leaveRoom() stops.
    virtual void watchRoom(const std::string& name) = 0;
    // A chat line to the room: a quick phrase's number, or a text.
    virtual void sendChatPhrase(int phrase) = 0;
    virtual void sendChatText(const std::string& text) = 0;
    virtual void poll() = 0;
    // Something may come from poll(): a connection is open or being made, or an answer is due. While it
    // is so, the engine runs every frame (a headless run skips none, a window does not rest).
    virtual bool awaitingEvents() const = 0;
    // The socket the service's messages arrive on while connected, for a front end resting between frames to
    // wake as one comes; -1 when messages come no such way (in process, offline, not connected).
    virtual int socketToWatch() const { return -1; }

    virtual void addListener(RoomsListener& listener) = 0;
    virtual void removeListener(RoomsListener& listener) = 0;

    virtual RoomsState state() const = 0;
    virtual bool inLobby() const = 0;
    // The room this client is in, nullptr in none.
    virtual const CurrentRoom* room() const = 0;
    // The match this client watches, nullptr when it watches none.
    virtual const WatchedMatch* watched() const = 0;
    virtual int localActor() const = 0;
    // This client holds a seat in a match room: after a drop it takes the seat back by itself.
    virtual bool holdsSeat() const = 0;
    // The objects created and the calls received since this client joined its room (buffered ones
    // replayed to it included), in order; empty in no room.
    virtual const std::vector<RoomEvent>& roomEvents() const = 0;
    virtual bool isMasterClient() const = 0;
    virtual const std::vector<RoomListing>& roomList() const = 0;
};

} // namespace semailles::platform
