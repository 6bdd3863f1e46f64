#pragma once

#include <chrono>
#include <cstddef>

namespace semailles::rooms {

// What one client may ask of the room service, so that no client can hurt the others.
struct ServiceLimits {
    std::size_t maxBufferedPerRoom = 1000; // buffered calls and networked objects a room keeps
    std::size_t maxPropertiesBytes = 4096; // a player's or a room's properties, as JSON
    std::size_t maxNameBytes = 64;         // room names, user ids, nicknames, methods, prefabs
    std::size_t maxFriendsPerLookup = 64;
    std::size_t maxListedRooms = 500; // rooms in one room list
    int maxPlayersPerRoom = 16;       // also the limit of a room made with no limit
    std::size_t maxWatchersPerRoom = 32; // clients following one match without playing
    std::chrono::milliseconds rejoinGrace{
        60'000}; // a player dropped from a running match keeps its seat this long
    std::chrono::milliseconds rematchWait{
        30'000}; // the room made for a rematch waits this long for its two players
};

} // namespace semailles::rooms
