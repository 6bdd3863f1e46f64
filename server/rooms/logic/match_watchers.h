#pragma once

#include "server/rooms/logic/match_referee.h"
#include "server/rooms/logic/room.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace semailles::rooms {

// Why a room cannot be watched now, or nothing: only a match both players are in, drawn and not over.
std::optional<std::string> unwatchable(const Room& room);

// What a watcher receives as it comes in: how the match was laid, its variant, both players' proven
// names and every move so far, with the boards as the room holds them to check the replay against.
nlohmann::json watchedMatch(const Room& room, const MatchReferee& referee);

// One move the room accepted, as its watchers receive it.
nlohmann::json watchedMove(const PlayedMove& move, bool over);

} // namespace semailles::rooms
