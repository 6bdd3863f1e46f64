/*
 * Holds one room's state: players, numbered objects, cached messages and properties. Player and
 * object numbers only grow, and cached messages and objects are tied to players by actor number,
 * which is how a departure finds what to clean up. Nothing here sends messages; the caller
 * announces a change.
 */
#include "server/rooms/logic/room.h"

#include <algorithm>

namespace semailles::rooms {

// The referee reads options_, not the parameter already moved from, and that works only because
// options_ is declared before referee_ in the class.
Room::Room(std::string name, std::string gameVersion, RoomOptions options)
    : name_(std::move(name)), gameVersion_(std::move(gameVersion)), options_(std::move(options)),
      referee_(MatchReferee::forRoom(options_.customProperties)) {}

bool Room::full() const {
    return options_.maxPlayers > 0 && static_cast<int>(players_.size()) >= options_.maxPlayers;
}

// A number is not given twice: if actor 2 leaves, the next to enter is 3. The list may move as it
// grows, so pointers from player() must not be kept across this call.
int Room::add(SessionId session, std::string userId, std::string nickname) {
    int actor = nextActor_++;
    players_.push_back(
        {actor, session, std::move(userId), std::move(nickname), nlohmann::json::object(), {}, {}});
    if (master_ == 0) master_ = actor;
    return actor;
}

RoomPlayer* Room::player(int actor) {
    auto it =
        std::find_if(players_.begin(), players_.end(), [&](const RoomPlayer& p) { return p.actor == actor; });
    return it == players_.end() ? nullptr : &*it;
}

// With actors 1, 2 and 3, removing master 1 makes 2 the master; with nobody left the master is 0,
// and add gives the role to the next to enter.
void Room::remove(int actor) {
    std::erase_if(players_, [&](const RoomPlayer& p) { return p.actor == actor; });
    if (options_.cleanupCacheOnLeave) {
        std::erase_if(cache_, [&](const CachedEvent& e) { return e.actor == actor; });
        std::erase_if(objects_, [&](const auto& entry) { return entry.second == actor; });
    }
    // The player who has been there longest takes over.
    if (master_ == actor) master_ = players_.empty() ? 0 : players_.front().actor;
}

// A null value deletes its key, so merging {a: null, b: 2} into {a: 1} leaves {b: 2}.
void Room::mergeProperties(const nlohmann::json& properties) {
    for (const auto& [key, value] : properties.items()) {
        if (value.is_null())
            options_.customProperties.erase(key);
        else
            options_.customProperties[key] = value;
    }
}

int Room::createObject(int owner) {
    int viewId = nextViewId_++;
    objects_[viewId] = owner;
    return viewId;
}

nlohmann::json Room::playerJson(const RoomPlayer& player) const {
    nlohmann::json j = {
        {"actor", player.actor}, {"nickname", player.nickname}, {"properties", player.properties}};
    if (options_.publishUserIds) j["userId"] = player.userId;
    if (player.awayUntil) j["away"] = true;
    return j;
}

nlohmann::json Room::describe() const {
    nlohmann::json players = nlohmann::json::array();
    for (const auto& p : players_)
        players.push_back(playerJson(p));
    return {{"name", name_},
            {"maxPlayers", options_.maxPlayers},
            {"open", options_.open},
            {"visible", options_.visible},
            {"publishUserIds", options_.publishUserIds},
            {"properties", options_.customProperties},
            {"lobbyProperties", options_.lobbyProperties},
            {"master", master_},
            {"players", std::move(players)},
            {"watchers", watchers_.size()}};
}

RoomSummary Room::summary(const std::string& node) const {
    RoomSummary s;
    s.name = name_;
    s.gameVersion = gameVersion_;
    s.node = node;
    s.players = static_cast<int>(players_.size());
    s.maxPlayers = options_.maxPlayers;
    s.open = options_.open;
    s.visible = options_.visible;
    for (const auto& key : options_.lobbyProperties) {
        // A listed key for which the room has no property is left out rather than sent as null.
        auto it = options_.customProperties.find(key);
        if (it != options_.customProperties.end()) s.lobbyProperties[key] = *it;
    }
    return s;
}

} // namespace semailles::rooms
