#pragma once

#include "tests/server/rooms/rooms_probe.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace semailles::rooms_test {

// A client with its probe, for tests that drive several clients by hand.
struct Player {
    std::unique_ptr<Rooms> rooms;
    std::unique_ptr<RoomsProbe> probe;

    explicit Player(std::unique_ptr<Rooms> client)
        : rooms(std::move(client)), probe(std::make_unique<RoomsProbe>(*rooms)) {}
    Rooms* operator->() { return rooms.get(); }
};

// Polls the clients until the condition holds or the real-time deadline passes.
inline bool pumpUntil(const std::vector<Player*>& players, const std::function<bool()>& condition,
                      std::chrono::milliseconds deadline = std::chrono::seconds(5)) {
    auto end = std::chrono::steady_clock::now() + deadline;
    while (true) {
        for (Player* p : players)
            p->rooms->poll();
        if (condition()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

inline RoomProperties classicRoom(std::int64_t mode, std::int64_t plan, bool random) {
    return {{"m", mode}, {"p", plan}, {"r", random}};
}

// Options of a random room made after a failed random join.
inline RoomCreation randomRoom(std::int64_t mode, std::int64_t plan) {
    RoomCreation c;
    c.maxPlayers = 2;
    c.cleanupCacheOnLeave = true;
    c.properties = classicRoom(mode, plan, true);
    c.lobbyProperties = {"m", "p", "r"};
    return c;
}

// Options of a friend or rematch room.
inline RoomCreation namedRoom(const std::string& name, std::int64_t mode, std::int64_t plan) {
    RoomCreation c;
    c.name = name;
    c.maxPlayers = 2;
    c.publishUserIds = true;
    c.properties = classicRoom(mode, plan, false);
    c.lobbyProperties = {"m", "p", "r"};
    return c;
}

} // namespace semailles::rooms_test
