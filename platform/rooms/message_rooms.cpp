/*
 * Turns the game's requests into JSON messages and the service's messages into state, then into
 * listener calls. Requests go through send(), which transmits them once the service has answered
 * hello with "connected", and queues them before that and during a redirect. Incoming text passes
 * from received() to dispatch(), which updates the held state before telling listeners. A session
 * runs from connect() through transportOpened() to "connected". When a connection drops,
 * transportLost() clears what belonged to it, but the seat and the recorded room events outlive a
 * drop that is retried, so that the player can be put back in the room.
 */
#include "platform/rooms/message_rooms.h"

#include "platform/rooms/room_values.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace semailles::platform {

using nlohmann::json;

namespace {

constexpr int kProtocolVersion = 1;

// The library reads a list of pairs that each begin with a string as an object, so
// request("hello") gives {"op":"hello","v":1}, to which the callers add their own fields.
json request(const char* op) {
    return {{"v", kProtocolVersion}, {"op", op}};
}

json optionsJson(const RoomCreation& room) {
    return {{"maxPlayers", room.maxPlayers},
            {"visible", room.visible},
            {"open", room.open},
            {"publishUserIds", room.publishUserIds},
            {"cleanupCacheOnLeave", room.cleanupCacheOnLeave},
            {"properties", toJson(room.properties)},
            {"lobbyProperties", room.lobbyProperties}};
}

RoomPlayer playerFromJson(const json& j) {
    RoomPlayer p;
    p.actor = j.value("actor", 0);
    p.nickname = j.value("nickname", "");
    p.userId = j.value("userId", "");
    p.properties = propertiesFromJson(j.value("properties", json::object()));
    return p;
}

// An empty value (monostate) in a change means removal: {a: 1, b: 2} changed by {b: empty, c: 3}
// becomes {a: 1, c: 3}. Keys the change does not name stay as they were.
void merge(RoomProperties& into, const RoomProperties& changed) {
    for (const auto& [key, value] : changed) {
        if (std::holds_alternative<std::monostate>(value))
            into.erase(key);
        else
            into[key] = value;
    }
}

} // namespace

// --- requests ---

void MessageRooms::connect(const std::string& gameVersion, const std::string& userId,
                           const std::string& nickname) {
    if (state_ != RoomsState::Disconnected) return;
    gameVersion_ = gameVersion;
    userId_ = userId;
    nickname_ = nickname;
    lobbyJoined_ = false;
    closingReason_.clear();
    // Set before openTransport(), since transportLost() ignores a failure reported while the state
    // is still Disconnected.
    state_ = RoomsState::Connecting;
    openTransport();
}

// Leaving on purpose also gives up the seat and the recorded events, which a retried drop keeps.
// No listener is called.
void MessageRooms::disconnect() {
    if (state_ == RoomsState::Disconnected) return;
    closeTransport();
    state_ = RoomsState::Disconnected;
    lobbyJoined_ = false;
    seat_.reset();
    roomEvents_.clear();
    forgetSession();
}

// Shared by disconnect() and transportLost(). The friend flag goes together with the queue: the
// answer that would clear it can no longer come, and findFriends() would hold back later lookups.
// The seat, the lobby flag and the room events are left for the callers to settle.
void MessageRooms::forgetSession() {
    room_.reset();
    watched_.reset();
    actor_ = 0;
    pending_.clear();
    redirecting_ = false;
    afterRedirect_.reset();
    friendsInFlight_ = false;
    friendsWaiting_.reset();
}

// Requests wait in pending_ until "connected" arrives, and during a redirect too, when the state
// can still read Connected although the old node is being left. While Disconnected the text is
// dropped.
void MessageRooms::send(std::string text) {
    if (state_ == RoomsState::Connected && !redirecting_)
        transmit(std::move(text));
    else if (state_ != RoomsState::Disconnected)
        pending_.push_back(std::move(text));
}

void MessageRooms::joinLobby() {
    send(request("joinLobby").dump());
}

void MessageRooms::requestRoomList() {
    send(request("getRoomList").dump());
}

void MessageRooms::joinRandomRoom(const RoomProperties& expected, int maxPlayers) {
    json m = request("joinRandom");
    m["expected"] = toJson(expected);
    m["maxPlayers"] = maxPlayers;
    send(m.dump());
}

void MessageRooms::createRoom(const RoomCreation& room) {
    json m = request("createRoom");
    // An unnamed room leaves the field out altogether, where joinOrCreateRoom() sends the name as
    // it stands.
    if (!room.name.empty()) m["name"] = room.name;
    m["options"] = optionsJson(room);
    send(m.dump());
}

void MessageRooms::joinOrCreateRoom(const RoomCreation& room) {
    json m = request("joinOrCreate");
    m["name"] = room.name;
    m["options"] = optionsJson(room);
    send(m.dump());
}

void MessageRooms::joinRoom(const std::string& name) {
    json m = request("joinRoom");
    m["name"] = name;
    send(m.dump());
}

void MessageRooms::leaveRoom() {
    // Forgotten when asking rather than on the answer, so that a drop in between does not send the
    // player back through rejoinRoom.
    seat_.reset();
    if (watched_) {
        // A spectator's match is dropped at once, while a player's room_ stays until "roomLeft"
        // arrives, so room events still reach listeners in the meantime.
        watched_.reset();
        send(request("leaveRoom").dump());
        return;
    }
    if (!room_) return;
    send(request("leaveRoom").dump());
}

void MessageRooms::setPlayerProperties(const RoomProperties& changed) {
    if (room_)
        if (RoomPlayer* me = player(actor_))
            merge(me->properties, changed); // read back at once, as the others will
    json m = request("setPlayerProperties");
    m["properties"] = toJson(changed);
    send(m.dump());
}

void MessageRooms::setNickname(const std::string& nickname) {
    nickname_ = nickname;
    json m = request("setNickname");
    m["nickname"] = nickname;
    send(m.dump());
}

// Unlike the player's own properties, nothing changes locally here: room_ follows when the service
// sends "roomProperties".
void MessageRooms::setRoomProperties(const RoomProperties& changed) {
    json m = request("setRoomProperties");
    m["properties"] = toJson(changed);
    send(m.dump());
}

void MessageRooms::setRoomOpen(bool open) {
    json m = request("setRoomProperties");
    m["open"] = open;
    send(m.dump());
}

void MessageRooms::setRoomVisible(bool visible) {
    json m = request("setRoomProperties");
    m["visible"] = visible;
    send(m.dump());
}

void MessageRooms::instantiate(const std::string& prefab, const std::vector<RoomValue>& data) {
    json m = request("instantiate");
    m["prefab"] = prefab;
    m["data"] = toJson(data);
    send(m.dump());
}

void MessageRooms::callOthers(int viewId, const std::string& method, const std::vector<RoomValue>& args,
                              bool buffered) {
    json m = request("rpc");
    m["viewId"] = viewId;
    m["method"] = method;
    m["args"] = toJson(args);
    m["buffered"] = buffered;
    send(m.dump());
}

void MessageRooms::findFriends(const std::vector<std::string>& userIds) {
    json m = request("findFriends");
    m["userIds"] = userIds;
    // Screens ask every frame: one lookup at a time, the latest waiting for the answer.
    if (friendsInFlight_) {
        // Asking A, B, then C before an answer sends A, stores B, then overwrites it with C; the
        // answer to A sends C, and B is never asked.
        friendsWaiting_ = m.dump();
        return;
    }
    // Left unset while Disconnected: send() drops the text then, and with no answer to clear it
    // the flag would block later lookups.
    friendsInFlight_ = state_ != RoomsState::Disconnected;
    send(m.dump());
}

void MessageRooms::sendChatPhrase(int phrase) {
    json m = request("chat");
    m["phrase"] = phrase;
    send(m.dump());
}

void MessageRooms::sendChatText(const std::string& text) {
    json m = request("chat");
    m["text"] = text;
    send(m.dump());
}

void MessageRooms::addListener(RoomsListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
}

void MessageRooms::removeListener(RoomsListener& listener) {
    std::erase(listeners_, &listener);
}

// The pointer leads into room_->players and may dangle after an insertion, a removal or a reset of
// room_, so dispatch() copies the player before telling listeners. Null without a room or for an
// unknown actor.
RoomPlayer* MessageRooms::player(int actor) {
    if (!room_) return nullptr;
    auto it = std::find_if(room_->players.begin(), room_->players.end(),
                           [&](const RoomPlayer& p) { return p.actor == actor; });
    return it == room_->players.end() ? nullptr : &*it;
}

// --- transport events ---

void MessageRooms::transportOpened() {
    json hello = request("hello");
    hello["gameVersion"] = gameVersion_;
    hello["userId"] = userId_;
    hello["nickname"] = nickname_;
    hello["proof"] = proofFor(userId_);
    // Sent past send(), which would queue it: the state is not Connected yet, or a redirect is
    // under way, and the queue is sent on the "connected" that follows hello.
    transmit(hello.dump());
}

void MessageRooms::transportLost(const std::string& reason, bool retrying) {
    if (state_ == RoomsState::Disconnected) return;
    // A failed attempt to reconnect is not news: the game heard of the drop already.
    bool alreadyTold = state_ == RoomsState::Reconnecting;
    // Read before the seat is reset below. With retries left, a drop calls onConnectionLost and
    // keeps the seat; when the last retry fails, seatLost is true and onRejoinFailed follows. A
    // first drop without retry calls onConnectionLost alone.
    const bool seatLost = !retrying && seat_.has_value();
    forgetSession();
    state_ = retrying ? RoomsState::Reconnecting : RoomsState::Disconnected;
    if (!retrying) {
        lobbyJoined_ = false;
        seat_.reset();
        roomEvents_.clear();
    }
    // A reason announced by "closing" wins over the transport's own, and serves once.
    std::string shown = closingReason_.empty() ? reason : closingReason_;
    closingReason_.clear();
    if (!alreadyTold) notify([&](RoomsListener& l) { l.onConnectionLost(shown); });
    // The client gives up reconnecting: the seat it meant to take back is lost too.
    else if (seatLost)
        notify([&](RoomsListener& l) { l.onRejoinFailed(shown); });
}

void MessageRooms::received(const std::string& text) {
    if (state_ == RoomsState::Disconnected) return;
    dispatch(text);
}

void MessageRooms::dispatch(const std::string& text) {
    // With exceptions off, unreadable text gives a discarded value, which is not an object and is
    // ignored like a message without a text op.
    json m = json::parse(text, nullptr, false);
    if (!m.is_object() || !m.contains("op") || !m["op"].is_string()) return;
    const std::string op = m["op"].get<std::string>();
    const std::string reason = m.value("reason", "");

    if (op == "connected") {
        // Both flags are read before the lines below overwrite them; they tell a first connection
        // from a return after a drop and from the end of a redirect.
        bool wasReconnecting = state_ == RoomsState::Reconnecting;
        bool silent = redirecting_;
        state_ = RoomsState::Connected;
        redirecting_ = false;
        if (silent) {
            if (lobbyJoined_) {
                // The game was not told of the redirect, so the answer to this join must not reach
                // it; "lobbyJoined" uses the flag up.
                silentLobbyJoin_ = true;
                transmit(request("joinLobby").dump());
            }
            if (afterRedirect_) transmit(*afterRedirect_);
            afterRedirect_.reset();
        } else if (wasReconnecting) {
            if (lobbyJoined_) transmit(request("joinLobby").dump());
            if (seat_) {
                json rejoin = request("rejoinRoom");
                rejoin["name"] = seat_->room;
                rejoin["seat"] = seat_->secret;
                transmit(rejoin.dump());
            }
        }
        // Queued requests go last, behind the lobby, rejoin or redirected request, in the order
        // they were made.
        auto queued = std::move(pending_);
        pending_.clear();
        for (auto& q : queued)
            transmit(std::move(q));
        if (!silent) notify([](RoomsListener& l) { l.onConnected(); });
    } else if (op == "redirect") {
        // The room lives on another node: go there and ask again.
        redirecting_ = true;
        // Kept as text and sent once the new node has answered hello; until then redirecting_
        // makes send() queue what the game asks.
        afterRedirect_ = m.value("then", json::object()).dump();
        redirect(m.value("node", ""));
    } else if (op == "lobbyJoined") {
        lobbyJoined_ = true;
        if (silentLobbyJoin_)
            silentLobbyJoin_ = false;
        else
            notify([](RoomsListener& l) { l.onJoinedLobby(); });
    } else if (op == "roomList") {
        roomList_.clear();
        for (const auto& r : m.value("rooms", json::array()))
            roomList_.push_back({r.value("name", ""), r.value("players", 0), r.value("maxPlayers", 0),
                                 r.value("open", true),
                                 propertiesFromJson(r.value("properties", json::object()))});
        notify([&](RoomsListener& l) { l.onRoomListUpdated(roomList_); });
    } else if (op == "randomJoinFailed") {
        notify([&](RoomsListener& l) { l.onRandomJoinFailed(reason); });
    } else if (op == "createFailed") {
        notify([&](RoomsListener& l) { l.onCreateRoomFailed(reason); });
    } else if (op == "joinFailed") {
        notify([&](RoomsListener& l) { l.onJoinRoomFailed(reason); });
    } else if (op == "roomJoined") {
        joined(m);
    } else if (op == "rejoinFailed") {
        // Without this the next reconnection would ask for the refused seat again.
        seat_.reset();
        notify([&](RoomsListener& l) { l.onRejoinFailed(reason); });
    } else if (watchingMessage(op, m)) {
        // Tried before the room test below, because a spectator has no room_ and would lose these
        // messages there. When nothing is watched, playerAway, playerBack and playerLeft come back
        // as false and go on to the room's own handling.
        return;
    } else if (op == "roomLeft") {
        seat_.reset();
        roomEvents_.clear();
        room_.reset();
        actor_ = 0;
        notify([](RoomsListener& l) { l.onLeftRoom(); });
    } else if (op == "friendStatus") {
        friendsInFlight_ = friendsWaiting_.has_value();
        // The flag stays set in this case, since the waiting lookup is now the one in flight.
        if (friendsWaiting_) send(std::move(*friendsWaiting_));
        friendsWaiting_.reset();
        std::vector<FriendStatus> statuses;
        for (const auto& s : m.value("statuses", json::array()))
            statuses.push_back({s.value("userId", ""), s.value("online", false), s.value("room", "")});
        notify([&](RoomsListener& l) { l.onFriendStatus(statuses); });
    } else if (op == "error") {
        notify([&](RoomsListener& l) { l.onServiceError(reason); });
    } else if (op == "closing") {
        closingReason_ = reason; // shown when the connection then drops
    } else if (!room_) {
        return; // a room event that crossed our leaving
    } else if (op == "playerEntered") {
        room_->players.push_back(playerFromJson(m.value("player", json::object())));
        // A copy, because a listener may disconnect, and so destroy the room, while others are
        // still to be told.
        RoomPlayer entered = room_->players.back();
        notify([&](RoomsListener& l) { l.onPlayerEntered(entered); });
    } else if (op == "playerLeft") {
        int actor = m.value("actor", 0);
        RoomPlayer left;
        if (RoomPlayer* p = player(actor)) left = *p;
        std::erase_if(room_->players, [&](const RoomPlayer& p) { return p.actor == actor; });
        // Without a master field the current one stays. If actor 1 is master and leaves with
        // master 2 in the message, onPlayerLeft comes first, then onMasterClientSwitched(2).
        int master = m.value("master", room_->masterActor);
        bool switched = master != room_->masterActor;
        room_->masterActor = master;
        notify([&](RoomsListener& l) { l.onPlayerLeft(left); });
        // room_ is tested again since a listener told of the departure may have disconnected.
        if (switched && room_) notify([&](RoomsListener& l) { l.onMasterClientSwitched(master); });
    } else if (op == "playerProperties") {
        int actor = m.value("actor", 0);
        RoomProperties changed = propertiesFromJson(m.value("properties", json::object()));
        if (RoomPlayer* p = player(actor)) {
            merge(p->properties, changed);
            RoomPlayer copy = *p;
            notify([&](RoomsListener& l) { l.onPlayerPropertiesChanged(copy, changed); });
        }
    } else if (op == "nickname") {
        if (RoomPlayer* p = player(m.value("actor", 0))) p->nickname = m.value("nickname", "");
    } else if (op == "roomProperties") {
        RoomProperties changed = propertiesFromJson(m.value("properties", json::object()));
        merge(room_->properties, changed);
        // An absent field keeps its value, so a message about open alone does not touch visible.
        room_->open = m.value("open", room_->open);
        room_->visible = m.value("visible", room_->visible);
        notify([&](RoomsListener& l) { l.onRoomPropertiesChanged(changed); });
    } else if (op == "objectCreated") {
        NetworkObject o{m.value("viewId", 0), m.value("owner", 0), m.value("prefab", ""),
                        valuesFromJson(m.value("data", json::array()))};
        // Recorded before listeners are told, so roomEvents() already holds it. Objects and remote
        // calls share one list, which keeps their order of arrival.
        roomEvents_.push_back(o);
        notify([&](RoomsListener& l) { l.onObjectCreated(o); });
    } else if (op == "rpc") {
        RemoteCall c{m.value("sender", 0), m.value("viewId", 0), m.value("method", ""),
                     valuesFromJson(m.value("args", json::array()))};
        roomEvents_.push_back(c);
        notify([&](RoomsListener& l) { l.onRemoteCall(c); });
    } else if (op == "callRefused") {
        // The refused call is the local player's own, hence actor_ as sender; its arguments are
        // left empty and it is not recorded.
        RemoteCall c{actor_, m.value("viewId", 0), m.value("method", ""), {}};
        notify([&](RoomsListener& l) { l.onCallRefused(c, reason); });
    } else if (op == "chat") {
        const auto phrase = m.find("phrase");
        const auto text = m.find("text");
        // A phrase of -1 marks a line of free text. An integer phrase wins if both fields are
        // present, and a message with neither is dropped.
        ChatLine line{m.value("sender", 0), m.value("from", ""), -1, {}};
        if (phrase != m.end() && phrase->is_number_integer())
            line.phrase = phrase->get<int>();
        else if (text != m.end() && text->is_string())
            line.text = text->get<std::string>();
        else
            return;
        notify([&](RoomsListener& l) { l.onChat(line); });
    } else if (op == "chatRefused") {
        notify([&](RoomsListener& l) { l.onChatRefused(reason); });
    } else if (op == "playerAway" || op == "playerBack") {
        RoomPlayer* p = player(m.value("actor", 0));
        if (!p) return;
        RoomPlayer copy = *p;
        if (op == "playerAway")
            notify([&](RoomsListener& l) { l.onPlayerAway(copy, m.value("seconds", 0)); });
        else
            notify([&](RoomsListener& l) { l.onPlayerBack(copy); });
    }
}

// Serves a first entry and a return after a drop alike: the room is built apart and put in place
// whole, and "rejoined" then decides which listener call follows.
void MessageRooms::joined(const json& m) {
    const json r = m.value("room", json::object());
    CurrentRoom room;
    room.name = r.value("name", "");
    room.maxPlayers = r.value("maxPlayers", 0);
    room.open = r.value("open", true);
    room.visible = r.value("visible", true);
    room.properties = propertiesFromJson(r.value("properties", json::object()));
    room.masterActor = r.value("master", 0);
    room.watchers = r.value("watchers", 0);
    for (const auto& p : r.value("players", json::array()))
        room.players.push_back(playerFromJson(p));
    actor_ = m.value("actor", 0);
    room_ = std::move(room);
    // Needs room_ and actor_ in place, since player() searches there. The id given to connect()
    // replaces whatever the message held for the local player.
    if (RoomPlayer* me = player(actor_)) me->userId = userId_;
    if (auto seat = m.find("seat"); seat != m.end() && seat->is_string())
        seat_ = Seat{room_->name, seat->get<std::string>()};
    if (!m.value("rejoined", false)) {
        // A newly joined room starts with no recorded events; a rejoined one keeps those from
        // before the drop, and later ones are added behind them.
        roomEvents_.clear();
        notify([](RoomsListener& l) { l.onJoinedRoom(); });
        return;
    }
    MatchSoFar match;
    const json game = m.value("match", json::object());
    for (const auto& move : game.value("moves", json::array()))
        if (move.is_array() && move.size() == 3 && move[0].is_string() && move[1].is_number_integer() &&
            move[2].is_number_integer())
            match.moves.push_back({move[0].get<std::string>(), move[1].get<int>(), move[2].get<int>()});
    // These defaults hold when the message has no match: no moves, nobody to move, neither started
    // nor over.
    match.toMove = game.value("toMove", "");
    match.started = game.value("started", false);
    match.over = game.value("over", false);
    for (auto [side, counts] : {std::pair{"humain", &match.humain}, std::pair{"bot", &match.bot}})
        for (const auto& row : game.value(side, json::array()))
            for (const auto& n : row)
                if (n.is_number_integer()) counts->push_back(n.get<int>());
    notify([&](RoomsListener& l) { l.onRejoinedRoom(match); });
}

} // namespace semailles::platform
