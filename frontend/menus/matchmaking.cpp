/*
 * Translates between the menus' button numbers, the match configuration and the properties of an
 * online room. proprietesSalle() writes the keys that adopterProprietesSalle() reads back on the
 * joining side, so both must agree on names and types.
 */
#include "frontend/menus/matchmaking.h"

namespace semailles::frontend {

using platform::RoomProperties;

board::Plan planDuBouton(int plan) {
    using board::Plan;
    return plan == 0 ? Plan::Base : plan == 1 ? Plan::P118 : plan == 2 ? Plan::P28 : Plan::Perso;
}

board::Mode modeDuBouton(int mode) {
    return mode == 0 ? board::Mode::Avion : board::Mode::NdiriNaMo;
}

// The enum values are widened to 64 bits because the reader accepts only that integer type.
RoomProperties proprietesSalle(const match::MatchConfig& config, bool random) {
    return {{"m", std::int64_t{static_cast<int>(config.modeChoisi)}},
            {"p", std::int64_t{static_cast<int>(config.planChoisi)}},
            {"r", random}};
}

std::vector<std::string> proprietesDuLobby() {
    return {"m", "p", "r"};
}

bool adopterProprietesSalle(const RoomProperties& properties, match::MatchConfig& config) {
    auto entier = [&](const char* key) -> const std::int64_t* {
        auto it = properties.find(key);
        return it == properties.end() ? nullptr : std::get_if<std::int64_t>(&it->second);
    };
    const std::int64_t* m = entier("m");
    const std::int64_t* p = entier("p");
    // A room's properties come from another player: only the layouts a classic room offers are taken.
    if (!m || !p || *p < static_cast<int>(board::Plan::Base) || *p > static_cast<int>(board::Plan::Perso))
        return false;
    // Any other value of "m" counts as NdiriNaMo instead of being refused. Nothing is written
    // before both properties have been checked.
    config.modeChoisi =
        *m == static_cast<int>(board::Mode::Avion) ? board::Mode::Avion : board::Mode::NdiriNaMo;
    config.planChoisi = static_cast<board::Plan>(*p);
    return true;
}

void rejoindreSalleAleatoire(platform::Rooms& rooms, const match::MatchConfig& config) {
    rooms.joinRandomRoom(proprietesSalle(config, true), 2);
}

// The join asks for "r" true, while this stores what the configuration says, so only a room made
// in random mode matches such a search.
void creerSalleAleatoire(platform::Rooms& rooms, const match::MatchConfig& config) {
    platform::RoomCreation room;
    room.maxPlayers = 2;
    room.cleanupCacheOnLeave = true;
    room.properties = proprietesSalle(config, config.isRandom());
    room.lobbyProperties = proprietesDuLobby();
    rooms.createRoom(room);
}

} // namespace semailles::frontend
