/*
 * Lets a session follow a match without playing in it, and builds what it is sent. watchRoom
 * admits a session only to a match under way, enters it both in the room's watcher list and in the
 * session's watchingKey, then sends the whole match so far. Later moves, drops, returns and
 * departures reach it through tellWatchers. stopWatching undoes the link for one session and
 * endWatching for a whole room; the list and the key must change together.
 */
#include "server/rooms/logic/match_watchers.h"

#include "board/room_protocol.h"
#include "server/rooms/logic/room_service.h"

#include <algorithm>

namespace semailles::rooms {

using board::Side;
using nlohmann::json;
namespace protocol = board::room;

namespace {

// The pointer goes into the room's player list, so it holds only until a player is added or
// removed. Null means the actor has left; a dropped player whose seat is kept is still found.
const RoomPlayer* seated(const Room& room, int actor) {
    const auto& players = room.players();
    auto it = std::find_if(players.begin(), players.end(), [&](const RoomPlayer& p) { return p.actor == actor; });
    return it == players.end() ? nullptr : &*it;
}

json message(const char* op) {
    return {{"v", kProtocolVersion}, {"op", op}};
}

json refused(const char* op, const std::string& reason) {
    json e = message(op);
    e["reason"] = reason;
    return e;
}

} // namespace

// The checks run from the room to its match, as the later ones need a referee to ask. A dropped
// player still counts as seated while its seat is kept.
std::optional<std::string> unwatchable(const Room& room) {
    const MatchReferee* referee = room.referee();
    if (!referee) return "that room holds no match";
    if (!referee->started()) return "the match has not started";
    // A player who left ends the match for the other, whatever the board says.
    if (referee->over() || !seated(room, 1) || !seated(room, 2)) return "the match is over";
    return std::nullopt;
}

json watchedMatch(const Room& room, const MatchReferee& referee) {
    json moves = json::array();
    for (const auto& m : referee.moves())
        moves.push_back({board::sideName(m.side), m.hole.row, m.hole.column});
    json names = json::array();
    // Actor 1 then actor 2, so the first name belongs to humain and the second to bot. An absent
    // player gives an empty text, which keeps the two places fixed.
    for (int actor : {1, 2}) {
        const RoomPlayer* p = seated(room, actor);
        names.push_back(p ? p->userId : std::string());
    }
    return {{"variant", referee.mode() == board::Mode::Avion ? "Avion" : "NdiriNaMo"},
            {"startHumain", countRows(referee.startOf(Side::Humain))},
            {"startBot", countRows(referee.startOf(Side::Bot))},
            {"names", std::move(names)},
            {"moves", std::move(moves)},
            {"toMove", board::sideName(referee.toMove())},
            {"over", referee.over()},
            {"humain", countRows(referee.half(Side::Humain))},
            {"bot", countRows(referee.half(Side::Bot))}};
}

json watchedMove(const PlayedMove& move, bool over) {
    json e = message(protocol::kWatchedMove);
    e["side"] = board::sideName(move.side);
    e["row"] = move.hole.row;
    e["column"] = move.hole.column;
    e["over"] = over;
    return e;
}

// A returned reason marks a malformed message; a well-formed request that cannot be met is
// answered with kWatchFailed and returns nullopt.
std::optional<std::string> RoomService::watchRoom(SessionId id, Session& session, const json& m) {
    auto name = m.find("name");
    if (name == m.end() || !name->is_string()) return "field name must be text";
    const std::string& wanted = name->get_ref<const std::string&>();
    if (wanted.empty() || wanted.size() > limits_.maxNameBytes) return "field name must be a room name";
    if (!session.roomKey.empty() || !session.watchingKey.empty()) {
        send(id, refused(protocol::kWatchFailed, session.roomKey.empty() ? "already watching a room" : "already in a room"));
        return std::nullopt;
    }
    auto it = rooms_.find(key(session.gameVersion, wanted));
    if (it == rooms_.end()) {
        // Only a room unknown here is looked up elsewhere; the message goes along unchanged so
        // that it can be repeated on the other node.
        if (auto remote = remoteRoom(session.gameVersion, wanted))
            redirect(id, remote->node, m);
        else
            send(id, refused(protocol::kWatchFailed, "no room of that name"));
        return std::nullopt;
    }
    Room& room = *it->second;
    if (auto why = unwatchable(room)) {
        send(id, refused(protocol::kWatchFailed, *why));
        return std::nullopt;
    }
    if (room.watchers().size() >= limits_.maxWatchersPerRoom) {
        send(id, refused(protocol::kWatchFailed, "the match has as many watchers as it takes"));
        return std::nullopt;
    }
    // Added before the answer is built, so its count includes the newcomer: with two watchers
    // already there it says 3. watchersChanged then sends the same count to the players and to the
    // watchers, the newcomer among them.
    room.watchers().push_back(id);
    session.watchingKey = it->first;
    json e = message(protocol::kWatching);
    e["room"] = room.name();
    e["match"] = watchedMatch(room, *room.referee());
    e["watchers"] = room.watchers().size();
    send(id, e);
    watchersChanged(room);
    return std::nullopt;
}

// handle calls this before the handler; true means the message has been answered and must go no
// further. Ops outside the list, such as leaveRoom, pass through.
bool RoomService::refuseFromWatcher(SessionId id, const Session& session, const std::string& op, const json& m) {
    if (session.watchingKey.empty()) return false;
    static constexpr const char* kPlayersOnly[] = {"rpc", "instantiate", "setPlayerProperties", "setRoomProperties"};
    if (std::find(std::begin(kPlayersOnly), std::end(kPlayersOnly), op) == std::end(kPlayersOnly)) return false;
    constexpr const char* kReason = "a watcher does not play";
    // The refusal names the call it answers, as rpc does for a player; a field missing from the
    // message is echoed as null.
    if (op == "rpc") {
        json e = refused("callRefused", kReason);
        e["viewId"] = m.value("viewId", json());
        e["method"] = m.value("method", json());
        send(id, e);
    } else {
        send(id, refused("error", kReason));
    }
    return true;
}

void RoomService::stopWatching(SessionId id, Session& session) {
    auto it = rooms_.find(session.watchingKey);
    session.watchingKey.clear();
    if (it == rooms_.end()) return;
    std::erase(it->second->watchers(), id);
    watchersChanged(*it->second);
}

// Without clearing each watchingKey, these sessions would be refused when they next try to join or
// watch a room. The notice goes out first, while the list still says whom to tell.
void RoomService::endWatching(Room& room, const std::string& reason) {
    tellWatchers(room, refused(protocol::kWatchEnded, reason));
    for (SessionId watcher : room.watchers())
        if (auto s = sessions_.find(watcher); s != sessions_.end()) s->second.watchingKey.clear();
    room.watchers().clear();
}

void RoomService::tellWatchers(const Room& room, const json& e) {
    if (room.watchers().empty()) return;
    Frame f = frame(e);
    for (SessionId watcher : room.watchers())
        sendFrame(watcher, f);
}

void RoomService::watchersChanged(const Room& room) {
    json e = message(protocol::kWatchers);
    e["count"] = room.watchers().size();
    sendToRoom(room, e);
    tellWatchers(room, e);
}

} // namespace semailles::rooms
