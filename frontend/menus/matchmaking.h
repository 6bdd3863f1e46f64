#pragma once

#include "match/config/match_config.h"
#include "platform/services/rooms.h"

#include <string>
#include <vector>

namespace semailles::frontend {

// The layout of the menus' layout buttons (0 Base, 1 118, 2 28, any other Perso) and the variant of their
// variant buttons (0 Avion, any other NdiriNaMo).
board::Plan planDuBouton(int plan);
board::Mode modeDuBouton(int mode);

// The properties of a classic online room: "m" the variant, "p" the layout, "r" whether random
// matchmaking made it.
platform::RoomProperties proprietesSalle(const match::MatchConfig& config, bool random);
// What the room list shows of a classic room, in this order.
std::vector<std::string> proprietesDuLobby();
// Takes the variant and the layout of a room's properties into the configuration, so that a player who
// joins another's room plays on the board its creator chose; false (nothing changed) without
// them or with a layout no classic room offers.
bool adopterProprietesSalle(const platform::RoomProperties& properties, match::MatchConfig& config);

// Random matchmaking: a room of the same layout and variant made at random, else one made for the next
// player who seeks them (when the join is refused).
void rejoindreSalleAleatoire(platform::Rooms& rooms, const match::MatchConfig& config);
void creerSalleAleatoire(platform::Rooms& rooms, const match::MatchConfig& config);

} // namespace semailles::frontend
