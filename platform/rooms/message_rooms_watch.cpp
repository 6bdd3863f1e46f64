/*
 * Follows a match as a spectator, from the request to watch it until its end. watchRoom() sends
 * the request, and dispatch() offers incoming messages to watchingMessage(), which keeps watched_
 * up to date and tells the listeners. "watching" fills watched_ with a whole match; the moves and
 * player events after it build on that copy, and "watchEnded" clears it.
 */
#include "platform/rooms/message_rooms.h"

#include <nlohmann/json.hpp>

namespace semailles::platform {

using nlohmann::json;

namespace {

// Flattens the rows into one list, so [[1,2],[3]] gives 1, 2, 3; entries that are not integers are
// skipped, and so are rows that are not arrays.
std::vector<int> counts(const json& rows) {
    std::vector<int> out;
    if (!rows.is_array()) return out;
    for (const auto& row : rows)
        if (row.is_array())
            for (const auto& n : row)
                if (n.is_number_integer()) out.push_back(n.get<int>());
    return out;
}

// Checks the types before reading, because get() throws on a mismatch; a malformed move becomes
// nullopt.
std::optional<MatchSoFar::Move> moveOf(const json& side, const json& row, const json& column) {
    if (!side.is_string() || !row.is_number_integer() || !column.is_number_integer()) return std::nullopt;
    return MatchSoFar::Move{side.get<std::string>(), row.get<int>(), column.get<int>()};
}

WatchedMatch watchedFrom(const json& m) {
    WatchedMatch w;
    w.room = m.value("room", "");
    w.watchers = m.value("watchers", 0);
    const json match = m.value("match", json::object());
    w.variant = match.value("variant", "");
    const json names = match.value("names", json::array());
    // Red comes first. Both names are taken or neither, so a malformed pair leaves the two of them
    // unset.
    if (names.is_array() && names.size() == 2 && names[0].is_string() && names[1].is_string()) {
        w.red = names[0].get<std::string>();
        w.blue = names[1].get<std::string>();
    }
    w.startHumain = counts(match.value("startHumain", json::array()));
    w.startBot = counts(match.value("startBot", json::array()));
    for (const auto& move : match.value("moves", json::array()))
        if (move.is_array() && move.size() == 3)
            if (auto played = moveOf(move[0], move[1], move[2])) w.moves.push_back(*played);
    w.toMove = match.value("toMove", "");
    w.over = match.value("over", false);
    return w;
}

} // namespace

void MessageRooms::watchRoom(const std::string& name) {
    // kProtocolVersion is local to message_rooms.cpp, so its value is repeated here and the two
    // must change together.
    send(json{{"v", 1}, {"op", "watchRoom"}, {"name", name}}.dump());
}

bool MessageRooms::watchingMessage(const std::string& op, const json& m) {
    const std::string reason = m.value("reason", "");
    if (op == "watching") {
        watched_ = watchedFrom(m);
        notify([&](RoomsListener& l) { l.onWatching(*watched_); });
    } else if (op == "watchFailed") {
        notify([&](RoomsListener& l) { l.onWatchFailed(reason); });
    } else if (op == "watchers") {
        const int count = m.value("count", 0);
        // The same message serves players and spectators, so the count goes to whichever of the
        // two is held.
        if (room_) room_->watchers = count;
        if (watched_) watched_->watchers = count;
        notify([&](RoomsListener& l) { l.onWatchersChanged(count); });
    } else if (!watched_) {
        // The ops below also concern a player's own room, so without a watched match they are
        // handed back to dispatch().
        return false;
    } else if (op == "watchedMove") {
        auto move = moveOf(m.value("side", json()), m.value("row", json()), m.value("column", json()));
        // True although nothing changed: the message was meant for the spectator and must not go
        // on to the room's handling.
        if (!move) return true;
        watched_->moves.push_back(*move);
        watched_->over = m.value("over", false);
        notify([&](RoomsListener& l) { l.onWatchedMove(*move); });
    } else if (op == "watchEnded") {
        // Cleared first, so that watched() is already null when listeners ask.
        watched_.reset();
        notify([&](RoomsListener& l) { l.onWatchEnded(reason); });
    } else if (op == "playerAway" || op == "playerBack" || op == "playerLeft") {
        // The players of a watched match are known by their seats: red is actor 1.
        RoomPlayer p;
        p.actor = m.value("actor", 0);
        // Actor 2 is blue, and another number gives an empty id. A departure leaves watched_ in
        // place.
        p.userId = p.actor == 1 ? watched_->red : p.actor == 2 ? watched_->blue : std::string();
        p.nickname = p.userId;
        if (op == "playerAway")
            notify([&](RoomsListener& l) { l.onPlayerAway(p, m.value("seconds", 0)); });
        else if (op == "playerBack")
            notify([&](RoomsListener& l) { l.onPlayerBack(p); });
        else
            notify([&](RoomsListener& l) { l.onPlayerLeft(p); });
    } else {
        return false;
    }
    return true;
}

} // namespace semailles::platform
