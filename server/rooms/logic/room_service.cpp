/*
 * Serves the room protocol: handle checks a message, finds its handler by op and runs it on the
 * sender's session, and answers leave through the outbox. Rooms live in rooms_ under a key of game
 * version and name, and a session refers to its room by that key, looked up anew when needed. An
 * optional directory shares rooms and presence between nodes; a room held elsewhere is answered
 * with a redirect. Handlers return a reason for a malformed message and nullopt otherwise, having
 * sent any refusal themselves. Room list changes are gathered until flushRoomLists sends them.
 */
#include "server/rooms/logic/room_service.h"

#include "board/room_protocol.h"
#include "server/rooms/logic/match_watchers.h"
#include "server/rooms/logic/room_chat.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace semailles::rooms {

using nlohmann::json;

namespace {

using Refusal = std::optional<std::string>;

// Reads a text field; a reason when it is missing (and required), not text, too long or empty.
Refusal readText(const json& m, const char* key, std::size_t maxBytes, std::string& out,
                 bool required = true) {
    // out is written only on success, so an optional field that is missing leaves the caller's
    // value as it was. An optional field may also be empty.
    auto it = m.find(key);
    if (it == m.end()) {
        if (required) return std::string("missing field ") + key;
        return std::nullopt;
    }
    if (!it->is_string()) return std::string("field ") + key + " must be text";
    const auto& text = it->get_ref<const std::string&>();
    if (text.size() > maxBytes) return std::string("field ") + key + " is too long";
    if (required && text.empty()) return std::string("field ") + key + " is empty";
    out = text;
    return std::nullopt;
}

// out points into m instead of copying, so it is good only as long as the message is.
Refusal readObject(const json& m, const char* key, const json*& out) {
    auto it = m.find(key);
    if (it == m.end()) return std::string("missing field ") + key;
    if (!it->is_object()) return std::string("field ") + key + " must be an object";
    out = &*it;
    return std::nullopt;
}

// A missing field reads as an empty array, so callers treat no list and an empty list alike.
Refusal readArray(const json& m, const char* key, json& out) {
    auto it = m.find(key);
    if (it == m.end()) {
        out = json::array();
        return std::nullopt;
    }
    if (!it->is_array()) return std::string("field ") + key + " must be an array";
    out = *it;
    return std::nullopt;
}

json event(const char* op) {
    return {{"v", kProtocolVersion}, {"op", op}};
}

json refusal(const char* op, const std::string& reason) {
    json e = event(op);
    e["reason"] = reason;
    return e;
}

} // namespace

// The table is the whole list of ops a client may send; a new handler can be reached only once it
// is entered here. names_ is seeded once and then serves the room names made by generatedName.
RoomService::RoomService(Outbox& outbox, ServiceLimits limits, Directory* directory, Clock clock,
                         MatchResults* results)
    : outbox_(outbox), limits_(limits), directory_(directory), results_(results), clock_(std::move(clock)),
      names_(std::random_device{}()), handlers_{{"hello", &RoomService::hello},
                                                {"joinLobby", &RoomService::joinLobby},
                                                {"getRoomList", &RoomService::getRoomList},
                                                {"joinRandom", &RoomService::joinRandom},
                                                {"createRoom", &RoomService::createRoom},
                                                {"joinOrCreate", &RoomService::joinOrCreate},
                                                {"joinRoom", &RoomService::joinRoom},
                                                {"leaveRoom", &RoomService::leaveRoom},
                                                {"setPlayerProperties", &RoomService::setPlayerProperties},
                                                {"setNickname", &RoomService::setNickname},
                                                {"setRoomProperties", &RoomService::setRoomProperties},
                                                {"instantiate", &RoomService::instantiate},
                                                {"rpc", &RoomService::rpc},
                                                {"findFriends", &RoomService::findFriends},
                                                {"rejoinRoom", &RoomService::rejoinRoom},
                                                {board::room::kWatchRoom, &RoomService::watchRoom},
                                                {board::room::kChatOp, &RoomService::chat}} {}

// The lookup itself creates the session, and leaves one that is already there unchanged. handle
// refuses a connection that was not opened here.
void RoomService::open(SessionId session) {
    sessions_[session];
}

std::string RoomService::userIdOf(SessionId session) const {
    auto it = sessions_.find(session);
    return it == sessions_.end() ? std::string() : it->second.userId;
}

// The checks go from the frame inwards: object, version, op, greeting, watcher. A failure before
// the watcher check returns its reason, while a watcher's refused op has already been answered and
// so returns nullopt.
std::optional<std::string> RoomService::handle(SessionId id, const json& message) {
    auto found = sessions_.find(id);
    if (found == sessions_.end()) return "unknown connection";
    Session& session = found->second;
    if (!message.is_object()) return "a message must be a JSON object";
    auto version = message.find("v");
    // The type is tested before the value is read, since reading a text as a number throws.
    if (version == message.end() || !version->is_number_integer() ||
        version->get<long long>() != kProtocolVersion)
        return "unsupported protocol version (this service speaks v " + std::to_string(kProtocolVersion) +
               ")";
    auto op = message.find("op");
    if (op == message.end() || !op->is_string()) return "missing field op";
    auto handler = handlers_.find(op->get<std::string>());
    if (handler == handlers_.end()) return "unknown op";
    if (!session.greeted && handler->first != "hello") return "the first message must be hello";
    if (refuseFromWatcher(id, session, handler->first, message)) return std::nullopt;
    return (this->*handler->second)(id, session, message);
}

// A player dropped from a running match keeps its seat, and only the session's link to the room is
// cut; anyone else in a room leaves it at once. The session is erased last, since the steps before
// it still read it.
void RoomService::close(SessionId id) {
    auto found = sessions_.find(id);
    if (found == sessions_.end()) return;
    Session& session = found->second;
    if (!session.watchingKey.empty()) stopWatching(id, session);
    Room* room = roomOf(session);
    MatchReferee* referee = room ? room->referee() : nullptr;
    if (referee && referee->running() && MatchReferee::sideOf(session.actor)) {
        keepSeat(*room, session.actor);
        session.roomKey.clear();
        session.actor = 0;
    } else {
        leave(session);
    }
    if (session.greeted) {
        // One user may have several connections under the same id, so only the entry of this one
        // goes. Presence is cleared when no other is left here: with two connections open, closing
        // one keeps the user online.
        auto [first, last] = byUserId_.equal_range(session.userId);
        for (auto it = first; it != last; ++it)
            if (it->second == id) {
                byUserId_.erase(it);
                break;
            }
        if (directory_ && byUserId_.count(session.userId) == 0) directory_->clearPresence(session.userId);
    }
    sessions_.erase(found);
}

std::size_t RoomService::runningMatchCount() const {
    std::size_t running = 0;
    for (const auto& [key, room] : rooms_)
        if (const MatchReferee* referee = room->referee(); referee && referee->running()) ++running;
    return running;
}

void RoomService::announceClosing(const std::string& reason) {
    Frame closing = frame(refusal("closing", reason));
    for (const auto& [id, session] : sessions_)
        sendFrame(id, closing);
}

void RoomService::refreshFromDirectory() {
    if (!directory_) return;
    directory_->keepAlive();
    // The versions are collected in a set first, so a version's list is pushed once however many
    // of its players wait in the lobby. sendRoomList then drops a list that has not changed.
    std::set<std::string> versions;
    for (const auto& [id, session] : sessions_)
        if (session.inLobby && session.roomKey.empty()) versions.insert(session.gameVersion);
    for (const auto& version : versions)
        pushRoomLists(version);
}

// --- connection and lobby ---

std::optional<std::string> RoomService::hello(SessionId id, Session& session, const json& m) {
    if (session.greeted) return "hello was already said";
    std::string gameVersion, userId, nickname;
    if (auto bad = readText(m, "gameVersion", limits_.maxNameBytes, gameVersion)) return bad;
    if (auto bad = readText(m, "userId", limits_.maxNameBytes, userId)) return bad;
    if (auto bad = readText(m, "nickname", limits_.maxNameBytes, nickname, false)) return bad;
    // The three text fields are read before the session is touched, so a bad hello leaves it
    // ungreeted and out of byUserId_.
    session.greeted = true;
    session.gameVersion = std::move(gameVersion);
    session.userId = std::move(userId);
    session.nickname = std::move(nickname);
    if (auto record = m.find("record"); record != m.end() && record->is_object()) session.record = *record;
    byUserId_.emplace(session.userId, id);
    updatePresence(session);
    json e = event("connected");
    e["node"] = directory_ ? directory_->node() : std::string();
    send(id, e);
    return std::nullopt;
}

std::optional<std::string> RoomService::joinLobby(SessionId id, Session& session, const json&) {
    session.inLobby = true;
    send(id, event("lobbyJoined"));
    // A session that is in a room gets no list yet; leaveRoom sends it one on the way out.
    if (session.roomKey.empty()) sendRoomList(id, session, roomList(session.gameVersion), true);
    return std::nullopt;
}

std::optional<std::string> RoomService::getRoomList(SessionId id, Session& session, const json&) {
    sendRoomList(id, session, roomList(session.gameVersion), true);
    return std::nullopt;
}

json RoomService::roomList(const std::string& gameVersion) {
    // This node's own rooms always, so that a lost directory hides only the other nodes' rooms.
    std::vector<RoomSummary> summaries;
    for (const auto& [k, room] : rooms_)
        if (room->gameVersion() == gameVersion) summaries.push_back(room->summary({}));
    // The directory's entries for this node are skipped, as those rooms are already in the list.
    if (directory_)
        for (auto& s : directory_->list(gameVersion))
            if (s.node != directory_->node()) summaries.push_back(std::move(s));
    json rooms = json::array();
    for (const auto& s : summaries) {
        // Hidden rooms are passed over before the cap is tested, so they take no place in it: with
        // a cap of 2, one hidden room and three visible ones give the first two visible.
        if (!s.visible) continue;
        if (rooms.size() >= limits_.maxListedRooms) break;
        rooms.push_back({{"name", s.name},
                         {"players", s.players},
                         {"maxPlayers", s.maxPlayers},
                         {"open", s.open},
                         {"properties", s.lobbyProperties}});
    }
    return rooms;
}

// The text of the last list stays with the session, so that a push with nothing new is dropped.
// always is for a client that asked or has just come back to the lobby and needs an answer even if
// the list is the same.
void RoomService::sendRoomList(SessionId id, Session& session, const json& rooms, bool always) {
    std::string text = rooms.dump();
    if (!always && text == session.lastRoomList) return;
    session.lastRoomList = std::move(text);
    json e = event("roomList");
    e["rooms"] = rooms;
    send(id, e);
}

// --- matchmaking ---

bool RoomService::refuseWhenInRoom(SessionId id, const Session& session, const char* failedOp) {
    // Watching counts as being in a room here, so that a session does not end up with both roomKey
    // and watchingKey set.
    if (session.roomKey.empty() && session.watchingKey.empty()) return false;
    send(id, refusal(failedOp, session.roomKey.empty() ? "already watching a room" : "already in a room"));
    return true;
}

std::optional<std::string> RoomService::joinRandom(SessionId id, Session& session, const json& m) {
    const json* expected = nullptr;
    if (auto bad = readObject(m, "expected", expected)) return bad;
    int maxPlayers = 0;
    if (auto it = m.find("maxPlayers"); it != m.end()) {
        if (!it->is_number_integer()) return "field maxPlayers must be an integer";
        maxPlayers = it->get<int>();
    }
    if (refuseWhenInRoom(id, session, "randomJoinFailed")) return std::nullopt;

    // The room waiting longest first, so that players are matched in the order they came.
    Room* best = nullptr;
    // Rooms are compared by creation number, not by their place in rooms_: numbers met in the
    // order 4, 2, 7 pick 4, then 2, and 7 changes nothing.
    std::uint64_t bestOrder = 0;
    for (const auto& [k, room] : rooms_) {
        if (room->gameVersion() != session.gameVersion) continue;
        if (!matchesRandomJoin(room->summary({}), *expected, maxPlayers)) continue;
        std::uint64_t order = roomOrder_[k];
        if (!best || order < bestOrder) {
            best = room.get();
            bestOrder = order;
        }
    }
    if (best) {
        enter(id, session, *best);
        return std::nullopt;
    }
    // Other nodes are considered only when no room held here fits, and the first match in the
    // directory's list is taken.
    if (directory_) {
        for (const auto& s : directory_->list(session.gameVersion))
            if (s.node != directory_->node() && matchesRandomJoin(s, *expected, maxPlayers)) {
                // fromRandom makes the other node answer a lost race with randomJoinFailed, and
                // keeps it from redirecting the client once more.
                redirect(
                    id, s.node,
                    {{"v", kProtocolVersion}, {"op", "joinRoom"}, {"name", s.name}, {"fromRandom", true}});
                return std::nullopt;
            }
    }
    send(id, refusal("randomJoinFailed", "no open room matches"));
    return std::nullopt;
}

std::optional<std::string> RoomService::checkOptions(const json& m, RoomOptions& options) {
    auto it = m.find("options");
    if (it == m.end()) return std::nullopt;
    std::string error;
    auto parsed = roomOptionsFromJson(*it, error);
    if (!parsed) return error;
    // Measured as serialized text and before options is touched, so a refusal leaves the caller's
    // options as they were.
    if (parsed->customProperties.dump().size() > limits_.maxPropertiesBytes)
        return "room properties are too large";
    options = std::move(*parsed);
    // With a service cap of 8, a parsed 0 or 20 becomes 8 and a parsed 4 stays 4.
    if (options.maxPlayers == 0 || options.maxPlayers > limits_.maxPlayersPerRoom)
        options.maxPlayers = limits_.maxPlayersPerRoom;
    return std::nullopt;
}

std::optional<RoomSummary> RoomService::remoteRoom(const std::string& gameVersion, const std::string& name) {
    if (!directory_) return std::nullopt;
    auto found = directory_->find(gameVersion, name);
    // An entry naming this node is ignored: callers look in rooms_ first, so a redirect would send
    // the client back to where the room was just not found.
    if (found && found->node != directory_->node()) return found;
    return std::nullopt;
}

std::optional<std::string> RoomService::createRoom(SessionId id, Session& session, const json& m) {
    std::string name;
    RoomOptions options;
    if (auto bad = readText(m, "name", limits_.maxNameBytes, name, false)) return bad;
    if (auto bad = checkOptions(m, options)) return bad;
    if (refuseWhenInRoom(id, session, "createFailed")) return std::nullopt;
    if (name.empty()) name = generatedName();
    if (rooms_.count(key(session.gameVersion, name)) || remoteRoom(session.gameVersion, name)) {
        send(id, refusal("createFailed", "a room of that name exists"));
        return std::nullopt;
    }
    if (directory_) {
        // The name is claimed before the room is made, so that two nodes do not both create it;
        // the probe serves only to build the summary. claim gives back a holder when the name
        // cannot be had, and any holder means failure here.
        Room probe(name, session.gameVersion, options);
        if (directory_->claim(probe.summary(directory_->node()))) {
            send(id, refusal("createFailed", "a room of that name exists"));
            return std::nullopt;
        }
    }
    createAndEnter(id, session, std::move(name), std::move(options));
    return std::nullopt;
}

std::optional<std::string> RoomService::joinOrCreate(SessionId id, Session& session, const json& m) {
    std::string name;
    RoomOptions options;
    if (auto bad = readText(m, "name", limits_.maxNameBytes, name)) return bad;
    if (auto bad = checkOptions(m, options)) return bad;
    if (refuseWhenInRoom(id, session, "joinFailed")) return std::nullopt;
    // The options go along with the name, so that the other node can still create the room if it
    // has gone by then.
    json then = {
        {"v", kProtocolVersion}, {"op", "joinOrCreate"}, {"name", name}, {"options", toJson(options)}};
    if (auto it = rooms_.find(key(session.gameVersion, name)); it != rooms_.end()) {
        Room& room = *it->second;
        // This test comes before open and full, so an outsider learns only that the room is kept
        // for others.
        if (refuseStranger(id, session, room, "joinFailed")) return std::nullopt;
        if (!room.options().open || room.full())
            send(id, refusal("joinFailed", room.full() ? "the room is full" : "the room is closed"));
        else
            enter(id, session, room);
        return std::nullopt;
    }
    if (auto remote = remoteRoom(session.gameVersion, name)) {
        redirect(id, remote->node, then);
        return std::nullopt;
    }
    if (directory_) {
        Room probe(name, session.gameVersion, options);
        if (auto holder = directory_->claim(probe.summary(directory_->node()))) {
            // This node as holder: the directory could not be reached, and a redirect here would loop.
            if (holder->node == directory_->node())
                send(id, refusal("joinFailed", "rooms cannot be made now, try again"));
            else
                redirect(id, holder->node, then);
            return std::nullopt;
        }
    }
    createAndEnter(id, session, std::move(name), std::move(options));
    return std::nullopt;
}

std::optional<std::string> RoomService::joinRoom(SessionId id, Session& session, const json& m) {
    std::string name;
    if (auto bad = readText(m, "name", limits_.maxNameBytes, name)) return bad;
    bool fromRandom = false;
    if (auto it = m.find("fromRandom"); it != m.end()) {
        if (!it->is_boolean()) return "field fromRandom must be true or false";
        fromRandom = it->get<bool>();
    }
    // A random join that was pointed here and lost the room to someone faster fails as a random join.
    const char* failedOp = fromRandom ? "randomJoinFailed" : "joinFailed";
    if (refuseWhenInRoom(id, session, failedOp)) return std::nullopt;
    auto it = rooms_.find(key(session.gameVersion, name));
    if (it == rooms_.end()) {
        // A random join is not redirected from here: it was already pointed to this node once, so
        // it fails instead of chasing the room.
        if (auto remote = remoteRoom(session.gameVersion, name); remote && !fromRandom) {
            redirect(id, remote->node, m);
            return std::nullopt;
        }
        send(id, refusal(failedOp, "no room of that name"));
        return std::nullopt;
    }
    Room& room = *it->second;
    if (refuseStranger(id, session, room, failedOp)) return std::nullopt;
    if (!room.options().open || room.full()) {
        send(id, refusal(failedOp, room.full() ? "the room is full" : "the room is closed"));
        return std::nullopt;
    }
    enter(id, session, room);
    return std::nullopt;
}

// rpc puts this in place of the arguments a player sent for kCardInfo. With a record of 3 wins and
// 1 defeat the card is [id, "", "", 3, 1]; a count missing from the record reads as 0, and without
// a record the card stops at three entries.
json RoomService::cardOf(const Session& session) {
    // The name, the statistics text and the empty third argument the game reads, then the record's wins
    // and defeats for the receiving game to write in its own language (none when the service has none).
    json card = {session.userId, "", ""};
    if (session.record.is_object()) {
        card.push_back(session.record.value("victoire", 0));
        card.push_back(session.record.value("defaite", 0));
    }
    return card;
}

// True means the refusal has been sent and the caller must stop. A room that was reserved for
// nobody admits everyone.
bool RoomService::refuseStranger(SessionId id, const Session& session, const Room& room, const char* failedOp) {
    if (room.admits(session.userId)) return false;
    send(id, refusal(failedOp, "the room is kept for the players of a match"));
    return true;
}

// The options are copied from the finished room, so the new referee is built from the same
// properties, layouts and variant included. The new room starts empty, and the players find it by
// the name sent to them here. The caller checks that rematch() is empty, so that a second one is
// not made.
void RoomService::makeRematch(Room& room) {
    RoomOptions options = room.options();
    options.maxPlayers = 2;
    options.visible = false;
    options.open = true;
    // The new room must not start out naming a rematch of its own.
    options.customProperties.erase("rematch");
    std::vector<std::string> players;
    for (const auto& p : room.players())
        if (MatchReferee::sideOf(p.actor)) players.push_back(p.userId);
    std::string name = seatSecret();
    std::string k = key(room.gameVersion(), name);
    auto rematch = std::make_unique<Room>(name, room.gameVersion(), std::move(options));
    rematch->reserveFor(std::move(players), clock_() + limits_.rematchWait);
    // rooms_ holds pointers, so room stays a valid reference while the new entry goes in. Nothing
    // is published yet: enter does that when the first player comes.
    rooms_.emplace(k, std::move(rematch));
    roomOrder_[k] = nextRoomOrder_++;
    room.setRematch(name);
    json properties = {{"rematch", name}};
    room.mergeProperties(properties);
    json e = event("roomProperties");
    e["properties"] = properties;
    e["open"] = room.options().open;
    e["visible"] = room.options().visible;
    sendToRoom(room, e);
}

// Both players must still be in the room, as their user ids are read from it. takeResult spends
// the match's single report, so it is asked only once there are results to send to and a referee;
// after that, repeated calls from rpc do nothing.
void RoomService::reportResult(Room& room) {
    MatchReferee* referee = room.referee();
    if (!results_ || !referee || !referee->takeResult() || !referee->loser()) return;
    const RoomPlayer* red = room.player(1);
    const RoomPlayer* blue = room.player(2);
    // One account on both seats plays itself: nothing to book.
    if (!red || !blue || red->userId == blue->userId) return;
    results_->finished({seatSecret(), red->userId, blue->userId, board::other(*referee->loser()),
                        referee->moves().size(), referee->mode(), referee->stake(), referee->forfeited()});
}

// Four draws of eight hex digits make 32 characters, and the 33rd place holds the terminator.
// Match ids and the names of rematch rooms are drawn here too.
std::string RoomService::seatSecret() {
    // Unguessable, unlike room names: it stands for the player.
    std::random_device entropy;
    char text[33];
    std::snprintf(text, sizeof text, "%08x%08x%08x%08x", entropy(), entropy(), entropy(), entropy());
    return text;
}

std::string RoomService::generatedName() {
    // Sixteen hex digits hold any 64-bit number, with one place more for the terminator; leading
    // zeros keep the length fixed.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(names_()));
    return text;
}

void RoomService::createAndEnter(SessionId id, Session& session, std::string name, RoomOptions options) {
    // The key is made before name is moved from, and ref is taken before the pointer is moved into
    // rooms_. Callers must have made sure that the name is free: emplace would keep the room
    // already there and ref would be left dangling.
    std::string k = key(session.gameVersion, name);
    auto room = std::make_unique<Room>(std::move(name), session.gameVersion, std::move(options));
    Room& ref = *room;
    rooms_.emplace(k, std::move(room));
    roomOrder_[k] = nextRoomOrder_++;
    enter(id, session, ref);
}

// Callers have already checked that the room is open, has a place and admits this user. The
// newcomer gets the room first and the cached messages after it, so it knows the players before
// their messages arrive; the others hear of it last.
void RoomService::enter(SessionId id, Session& session, Room& room) {
    int actor = room.add(id, session.userId, session.nickname);
    session.roomKey = key(room.gameVersion(), room.name());
    session.actor = actor;
    // Forgotten so that the next list pushed to this client after the room is not mistaken for one
    // it still shows.
    session.lastRoomList.clear();
    json joined = event("roomJoined");
    joined["room"] = room.describe();
    joined["actor"] = actor;
    if (room.referee() && MatchReferee::sideOf(actor)) {
        RoomPlayer& seated = *room.player(actor);
        // Set before the answer goes out, as this is what rejoinRoom asks for after a drop. Rooms
        // without a match, and players beyond the two sides, get none.
        seated.seat = seatSecret();
        joined["seat"] = seated.seat;
    }
    send(id, joined);
    // Then what the room kept for late arrivals, in the order it was sent.
    for (const auto& cached : room.cached())
        sendFrame(id, cached.frame);
    json entered = event("playerEntered");
    entered["player"] = room.playerJson(*room.player(actor));
    sendToRoom(room, entered, actor);
    updatePresence(session);
    roomChanged(room);
}

std::optional<std::string> RoomService::leaveRoom(SessionId id, Session& session, const json&) {
    // A watcher leaves by the same op and gets the same answer, but no player is removed and no
    // match is forfeited.
    if (!session.watchingKey.empty()) {
        stopWatching(id, session);
        send(id, event("roomLeft"));
        return std::nullopt;
    }
    if (session.roomKey.empty()) {
        send(id, refusal("error", "not in a room"));
        return std::nullopt;
    }
    leave(session);
    send(id, event("roomLeft"));
    if (session.inLobby) sendRoomList(id, session, roomList(session.gameVersion), true);
    return std::nullopt;
}

// The link is cut before the player is removed, as removing the last one destroys the room.
// updatePresence then finds no room and sets an empty room name.
void RoomService::leave(Session& session) {
    Room* room = roomOf(session);
    int actor = session.actor;
    session.roomKey.clear();
    session.actor = 0;
    if (!room) return;
    removePlayer(*room, actor);
    updatePresence(session);
}

// The forfeit is booked before the player is erased, since reportResult needs both players in the
// room. When the last one goes the room is destroyed, so callers must not use the reference
// afterwards.
void RoomService::removePlayer(Room& room, int actor) {
    // Leaving a match under way loses it (the seat kept for a dropped player has run out, or the
    // player left).
    if (MatchReferee* referee = room.referee())
        if (auto side = MatchReferee::sideOf(actor); side && referee->forfeit(*side)) reportResult(room);
    room.remove(actor);
    if (room.empty()) {
        // These are copied out because the erase destroys the room and roomGone needs them after
        // it. The watchers are told while their list still exists.
        std::string k = key(room.gameVersion(), room.name());
        std::string gameVersion = room.gameVersion(), name = room.name();
        endWatching(room, "the players have left");
        rooms_.erase(k);
        roomOrder_.erase(k);
        roomGone(gameVersion, name);
        return;
    }
    json left = event("playerLeft");
    left["actor"] = actor;
    // Read after the removal, so it already names the new master if the old one left.
    left["master"] = room.master();
    sendToRoom(room, left);
    tellWatchers(room, left);
    roomChanged(room);
}

// Session 0 marks a player without a connection, and awayUntil opens the seat to rejoinRoom and to
// the sweep. The player stays in the list, so the room does not empty even if both are away.
void RoomService::keepSeat(Room& room, int actor) {
    RoomPlayer& player = *room.player(actor);
    player.session = 0;
    player.awayUntil = clock_() + limits_.rejoinGrace;
    json away = event("playerAway");
    away["actor"] = actor;
    // Rounded up, so that clients are not told less time than there is: 29.5 seconds becomes 30.
    away["seconds"] = std::chrono::ceil<std::chrono::seconds>(limits_.rejoinGrace).count();
    sendToRoom(room, away);
    tellWatchers(room, away);
}

void RoomService::expireAwaySeats() {
    const auto now = clock_();
    // Gathered first, because removePlayer changes the player lists and may erase a room while the
    // loops walk them. Keys are kept instead of pointers and looked up again: if both seats of a
    // room ran out, the first removal leaves one player and the second erases the room.
    std::vector<std::pair<std::string, int>> expired;
    for (const auto& [k, room] : rooms_)
        for (const auto& p : room->players())
            if (p.awayUntil && *p.awayUntil <= now) expired.emplace_back(k, p.actor);
    for (const auto& [k, actor] : expired)
        if (auto it = rooms_.find(k); it != rooms_.end()) removePlayer(*it->second, actor);
    // A rematch room whose players did not both come in time takes nobody more; empty, it goes.
    for (auto it = rooms_.begin(); it != rooms_.end();) {
        Room& room = *it->second;
        // Rooms without a deadline, rooms whose time has not come and rooms that are full are left
        // as they are.
        if (!room.reservedUntil() || *room.reservedUntil() > now || room.full()) {
            ++it;
            continue;
        }
        // Only the deadline goes; the list of admitted users stays, so strangers are still
        // refused.
        room.endReservation();
        room.setOpen(false);
        // Nobody has entered such a room, since removePlayer erases a room as it empties. It was
        // therefore not published, and there is nothing to withdraw.
        if (room.empty()) {
            roomOrder_.erase(it->first);
            it = rooms_.erase(it);
        } else {
            roomChanged(room);
            ++it;
        }
    }
}

// The player takes back its old place under the same actor number, so the referee needs no change.
// It gets the match from describe() instead of the cached messages that enter replays.
std::optional<std::string> RoomService::rejoinRoom(SessionId id, Session& session, const json& m) {
    std::string name, seat;
    if (auto bad = readText(m, "name", limits_.maxNameBytes, name)) return bad;
    if (auto bad = readText(m, "seat", limits_.maxNameBytes, seat)) return bad;
    if (refuseWhenInRoom(id, session, "rejoinFailed")) return std::nullopt;
    auto it = rooms_.find(key(session.gameVersion, name));
    if (it == rooms_.end()) {
        if (auto remote = remoteRoom(session.gameVersion, name))
            redirect(id, remote->node, m);
        else
            send(id, refusal("rejoinFailed", "no room of that name"));
        return std::nullopt;
    }
    Room& room = *it->second;
    const auto& players = room.players();
    auto seated = std::find_if(players.begin(), players.end(),
                               [&](const RoomPlayer& p) {
                                   // The secret only works for the proven player it was given to.
                                   return p.awayUntil && p.userId == session.userId && p.seat == seat;
                               });
    if (seated == players.end()) {
        send(id, refusal("rejoinFailed", "no seat kept for you in that room"));
        return std::nullopt;
    }
    // Past its grace the seat is given up now, whether or not the sweep has come by yet.
    if (*seated->awayUntil <= clock_()) {
        send(id, refusal("rejoinFailed", "no seat kept for you in that room"));
        removePlayer(room, seated->actor);
        return std::nullopt;
    }
    // Looked up again because players() gives read-only access and the seat must now change.
    RoomPlayer& player = *room.player(seated->actor);
    player.session = id;
    player.awayUntil.reset();
    player.seat = seatSecret(); // a secret serves once
    session.roomKey = it->first;
    session.actor = player.actor;
    json joined = event("roomJoined");
    joined["room"] = room.describe();
    joined["actor"] = player.actor;
    joined["seat"] = player.seat;
    joined["rejoined"] = true;
    if (MatchReferee* referee = room.referee()) joined["match"] = referee->describe();
    send(id, joined);
    json back = event("playerBack");
    back["actor"] = player.actor;
    sendToRoom(room, back, player.actor);
    tellWatchers(room, back);
    updatePresence(session);
    return std::nullopt;
}

// --- in a room ---

Room* RoomService::roomOf(const Session& session) {
    // Null stands both for a session in no room and for a key whose room has gone.
    if (session.roomKey.empty()) return nullptr;
    auto it = rooms_.find(session.roomKey);
    return it == rooms_.end() ? nullptr : it->second.get();
}

std::optional<std::string> RoomService::setPlayerProperties(SessionId id, Session& session, const json& m) {
    const json* properties = nullptr;
    if (auto bad = readObject(m, "properties", properties)) return bad;
    Room* room = roomOf(session);
    if (!room) {
        send(id, refusal("error", "not in a room"));
        return std::nullopt;
    }
    MatchReferee* referee = room->referee();
    // The referee judges the answer before anything is merged, so a refused one leaves the
    // properties as they were.
    if (auto answer = properties->find("wantReplay"); referee && answer != properties->end())
        if (auto refused = referee->judgeReplayAnswer(session.actor, *answer)) {
            send(id, refusal("error", *refused));
            return std::nullopt;
        }
    RoomPlayer& player = *room->player(session.actor);
    // Merged and measured on a copy, where null deletes a key; the player's own set changes only
    // if the result fits. The room is then sent the changes alone, nulls included, rather than the
    // merged set.
    json merged = player.properties;
    for (const auto& [k, v] : properties->items()) {
        if (v.is_null())
            merged.erase(k);
        else
            merged[k] = v;
    }
    if (merged.dump().size() > limits_.maxPropertiesBytes) {
        send(id, refusal("error", "player properties are too large"));
        return std::nullopt;
    }
    player.properties = std::move(merged);
    // Told before the answer that completes the pair, so that a phone that sees both answers knows
    // where to meet.
    if (referee && referee->bothWantReplay() && room->rematch().empty()) makeRematch(*room);
    json e = event("playerProperties");
    e["actor"] = session.actor;
    e["properties"] = *properties;
    sendToRoom(*room, e);
    return std::nullopt;
}

std::optional<std::string> RoomService::setNickname(SessionId, Session& session, const json& m) {
    std::string nickname;
    if (auto bad = readText(m, "nickname", limits_.maxNameBytes, nickname, false)) return bad;
    // Kept in the session too, so that a name given outside a room is used when the player next
    // enters one.
    session.nickname = nickname;
    Room* room = roomOf(session);
    if (!room) return std::nullopt;
    room->player(session.actor)->nickname = nickname;
    json e = event("nickname");
    e["actor"] = session.actor;
    e["nickname"] = nickname;
    sendToRoom(*room, e);
    return std::nullopt;
}

std::optional<std::string> RoomService::setRoomProperties(SessionId id, Session& session, const json& m) {
    json properties = json::object();
    if (m.contains("properties")) {
        const json* given = nullptr;
        if (auto bad = readObject(m, "properties", given)) return bad;
        properties = *given;
    }
    // Both flags are checked before the room is touched, so a bad one does not leave a change half
    // applied.
    for (const char* flag : {"open", "visible"})
        if (auto it = m.find(flag); it != m.end() && !it->is_boolean())
            return std::string("field ") + flag + " must be true or false";
    Room* room = roomOf(session);
    if (!room) {
        send(id, refusal("error", "not in a room"));
        return std::nullopt;
    }
    // Players of a match use this property to find each other again, so a client may not change it
    // here; makeRematch writes it.
    if (room->referee() && properties.contains("rematch")) {
        send(id, refusal("error", "the rematch room is named by the service"));
        return std::nullopt;
    }
    json merged = room->options().customProperties;
    for (const auto& [k, v] : properties.items())
        merged[k] = v;
    if (merged.dump().size() > limits_.maxPropertiesBytes) {
        send(id, refusal("error", "room properties are too large"));
        return std::nullopt;
    }
    room->mergeProperties(properties);
    if (auto it = m.find("open"); it != m.end()) room->setOpen(it->get<bool>());
    if (auto it = m.find("visible"); it != m.end()) room->setVisible(it->get<bool>());
    json e = event("roomProperties");
    e["properties"] = properties;
    e["open"] = room->options().open;
    e["visible"] = room->options().visible;
    sendToRoom(*room, e);
    // The open flag and the lobby properties show in the room list, and visible decides whether
    // the room is in it, so the directory and the lobbies must hear of the change.
    roomChanged(*room);
    return std::nullopt;
}

std::optional<std::string> RoomService::instantiate(SessionId id, Session& session, const json& m) {
    std::string prefab;
    json data;
    if (auto bad = readText(m, "prefab", limits_.maxNameBytes, prefab)) return bad;
    if (auto bad = readArray(m, "data", data)) return bad;
    Room* room = roomOf(session);
    if (!room) {
        send(id, refusal("error", "not in a room"));
        return std::nullopt;
    }
    // An accepted creation is always cached for late arrivals, so the cap applies here without a
    // buffered flag. It is tested before an object number is spent.
    if (room->cacheSize() >= limits_.maxBufferedPerRoom) {
        send(id, refusal("error", "the room keeps no more buffered messages"));
        return std::nullopt;
    }
    json e = event("objectCreated");
    e["viewId"] = room->createObject(session.actor);
    e["owner"] = session.actor;
    e["prefab"] = prefab;
    e["data"] = std::move(data);
    Frame f = frame(std::move(e));
    room->cache(session.actor, f);
    // The creator gets the event too, since that is how it learns the view id.
    for (const auto& p : room->players())
        sendFrame(p.session, f);
    return std::nullopt;
}

// The order is shape, room, object, cache space, referee, relay, and a refusal at any step stops
// the call before anyone else sees it. The sender does not get its own call back.
std::optional<std::string> RoomService::rpc(SessionId id, Session& session, const json& m) {
    auto viewId = m.find("viewId");
    if (viewId == m.end() || !viewId->is_number_integer()) return "field viewId must be an integer";
    std::string method;
    json args;
    if (auto bad = readText(m, "method", limits_.maxNameBytes, method)) return bad;
    if (auto bad = readArray(m, "args", args)) return bad;
    bool buffered = false;
    if (auto it = m.find("buffered"); it != m.end()) {
        if (!it->is_boolean()) return "field buffered must be true or false";
        buffered = it->get<bool>();
    }
    Room* room = roomOf(session);
    if (!room) {
        send(id, refusal("error", "not in a room"));
        return std::nullopt;
    }
    // ownerOf throws for an unknown id, so this test must come before it.
    if (!room->hasObject(viewId->get<int>())) {
        send(id, refusal("error", "no networked object with that view id"));
        return std::nullopt;
    }
    // This must come before the referee: once judge accepts a move its board has changed, and
    // refusing the call afterwards would leave the players' boards behind it.
    if (buffered && room->cacheSize() >= limits_.maxBufferedPerRoom) {
        send(id, refusal("error", "the room keeps no more buffered messages"));
        return std::nullopt;
    }
    bool played = false;
    if (MatchReferee* referee = room->referee()) {
        // judge returns the same nullopt for a move as for any other accepted call, so the growth
        // of the move list tells them apart: from 6 to 7 means a move was played.
        const std::size_t before = referee->moves().size();
        if (auto refused = referee->judge(session.actor, room->ownerOf(viewId->get<int>()),
                                          viewId->get<int>(), method, args)) {
            json e = refusal("callRefused", *refused);
            e["viewId"] = *viewId;
            e["method"] = method;
            send(id, e);
            return std::nullopt;
        }
        played = referee->moves().size() > before;
        movesRefereed_ += referee->moves().size() - before;
        if (referee->over()) reportResult(*room);
    }
    // Once the referee has accepted the call, the client's own arguments are dropped, so the other
    // player sees a card built from the session.
    if (room->referee() && method == board::room::kCardInfo) args = cardOf(session);
    json e = event("rpc");
    e["sender"] = session.actor;
    e["viewId"] = *viewId;
    e["method"] = method;
    e["args"] = std::move(args);
    Frame f = frame(std::move(e));
    if (buffered) room->cache(session.actor, f);
    for (const auto& p : room->players())
        if (p.actor != session.actor) sendFrame(p.session, f);
    // The watchers follow the match by its moves alone, after the players.
    if (played) tellWatchers(*room, watchedMove(room->referee()->moves().back(), room->referee()->over()));
    return std::nullopt;
}

// Sender, rate, then content. A line refused because of its sender does not reach the limiter,
// while one refused for its content has already gone through it.
std::optional<std::string> RoomService::chat(SessionId id, Session& session, const json& m) {
    ChatLine line;
    if (auto bad = readChatLine(m, line)) return bad;
    Room* room = roomOf(session);
    std::optional<std::string> refused = room ? refuseChatSender(*room, session.actor) : "not in a room";
    if (!refused) {
        // Every line a player sends counts, refused or not, so that a flood of bad lines is cut too.
        static const ChatLimits limits;
        // Made on the first line that gets this far and kept with the session, so that changing
        // rooms does not refill it.
        if (!session.chatRate) session.chatRate.emplace(limits.perSecond, limits.burst, clock_());
        if (!session.chatRate->allow(clock_())) refused = board::room::kChatTooFast;
    }
    if (!refused) refused = refuseChatLine(line);
    if (refused) {
        send(id, refusal("chatRefused", *refused));
        return std::nullopt;
    }
    // The sender gets the event too, and so sees the text as it was cleaned; watchers are not sent
    // chat.
    sendToRoom(*room, chatEvent(kProtocolVersion, session.actor, session.userId, line));
    return std::nullopt;
}

// One optional carries three answers: none for offline, an empty text for online outside a room,
// and a name for a player in a room. where must match ids place for place, as both are read with
// the same index.
std::optional<std::string> RoomService::findFriends(SessionId id, Session&, const json& m) {
    json userIds;
    if (auto bad = readArray(m, "userIds", userIds)) return bad;
    if (userIds.size() > limits_.maxFriendsPerLookup) return "too many user ids in one lookup";
    std::vector<std::string> ids;
    for (const auto& u : userIds) {
        if (!u.is_string() || u.get_ref<const std::string&>().size() > limits_.maxNameBytes)
            return "userIds must be short texts";
        ids.push_back(u.get<std::string>());
    }
    std::vector<std::optional<std::string>> where;
    if (directory_) {
        where = directory_->presence(ids);
    } else {
        for (const auto& userId : ids) {
            auto it = byUserId_.find(userId);
            if (it == byUserId_.end()) {
                where.push_back(std::nullopt);
                continue;
            }
            // close removes the entry in byUserId_ together with the session, so an id found there
            // has a session and at() does not throw.
            const Session& friendSession = sessions_.at(it->second);
            const Room* room = roomOf(friendSession);
            where.push_back(room ? room->name() : std::string());
        }
    }
    json statuses = json::array();
    for (std::size_t i = 0; i < ids.size(); ++i)
        statuses.push_back(
            {{"userId", ids[i]}, {"online", where[i].has_value()}, {"room", where[i].value_or("")}});
    json e = event("friendStatus");
    e["statuses"] = std::move(statuses);
    send(id, e);
    return std::nullopt;
}

// --- plumbing ---

std::string RoomService::key(const std::string& gameVersion, const std::string& name) {
    // The same room name under two game versions gives two keys, so their players do not meet.
    return gameVersion + '\n' + name;
}

// Serialized once into a shared text, so a broadcast hands the same one to each recipient.
Frame RoomService::frame(json message) const {
    return std::make_shared<const std::string>(message.dump());
}

void RoomService::send(SessionId to, const json& message) {
    outbox_.send(to, frame(message));
}

void RoomService::sendToRoom(const Room& room, const json& message, int exceptActor) {
    Frame f = frame(message);
    for (const auto& p : room.players())
        if (p.actor != exceptActor) sendFrame(p.session, f);
}

// then carries the request to be repeated on the other node; this node keeps nothing of it.
void RoomService::redirect(SessionId id, const std::string& node, json then) {
    json e = event("redirect");
    e["node"] = node;
    e["then"] = std::move(then);
    send(id, e);
}

void RoomService::updatePresence(const Session& session) {
    // Nobody is announced before hello, as the user id is not known yet. A watcher has no roomKey,
    // so it shows as online without a room.
    if (!directory_ || !session.greeted) return;
    auto it = rooms_.find(session.roomKey);
    directory_->setPresence(session.userId, it == rooms_.end() ? std::string() : it->second->name());
}

// The directory hears of the change at once, the lobbies only when flushRoomLists runs, so several
// changes under one version in between cost one push.
void RoomService::roomChanged(const Room& room) {
    if (directory_) directory_->publish(room.summary(directory_->node()));
    changedLists_.insert(room.gameVersion());
}

// Takes the texts rather than the room, which removePlayer has already erased.
void RoomService::roomGone(const std::string& gameVersion, const std::string& name) {
    if (directory_) directory_->withdraw(gameVersion, name);
    changedLists_.insert(gameVersion);
}

void RoomService::flushRoomLists() {
    // Taken out before the loop, then cleared explicitly because a moved-from set is not
    // guaranteed to be empty.
    auto changed = std::move(changedLists_);
    changedLists_.clear();
    for (const auto& version : changed)
        pushRoomLists(version);
}

void RoomService::pushRoomLists(const std::string& gameVersion) {
    std::optional<json> rooms; // built once, for the first lobby client that needs it
    for (auto& [id, session] : sessions_) {
        if (!session.inLobby || !session.roomKey.empty() || session.gameVersion != gameVersion) continue;
        if (!rooms) rooms = roomList(gameVersion);
        // always is false here, so a client whose list reads the same as the last one gets
        // nothing.
        sendRoomList(id, session, *rooms, false);
    }
}

} // namespace semailles::rooms
