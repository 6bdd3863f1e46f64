#pragma once

#include "frontend/games/games_ids.h"

namespace semailles::platform {
class Engine;
}

namespace semailles::frontend {

// The games service's two screens: "Classements" (each leaderboard's top 20 and the player's rank)
// and "Reussites" (the fifteen achievements and whether each is earned). Back goes to the hub.
void registerGamesScenes(platform::Engine& engine, const GamesIds& ids);

} // namespace semailles::frontend
