#pragma once

#include "platform/rooms/beast_rooms_client.h"
#include "server/rooms/room_server.h"
#include "tests/server/rooms/room_client_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

namespace semailles::rooms_test {

// A room server on a free loopback port inside the test process, and its clients. It takes user ids
// on trust, for the tests of the room logic, unless it is given a backend to prove them with.
class ServerFixture {
public:
    explicit ServerFixture(rooms::ServerOptions options = {}, std::optional<std::string> backendUrl = std::nullopt)
        : log_(logText_) {
        options.trustUserIds = !backendUrl;
        if (backendUrl) options.backendUrl = *backendUrl;
        options.host = "127.0.0.1";
        options.port = 0;
        options.threads = 2;
        options.drain = std::chrono::milliseconds(500);
        server_ = std::make_unique<rooms::RoomServer>(options, log_, metrics_);
        server_->start();
    }
    ~ServerFixture() {
        server_->drain();
        server_->wait();
    }

    unsigned short port() const { return server_->port(); }
    std::string url() const { return "ws://127.0.0.1:" + std::to_string(port()) + "/"; }
    rooms::RoomServer& server() { return *server_; }
    const metrics::Registry& metrics() const { return metrics_; }
    std::string logText() const { return logText_.str(); }

    Player connect(const std::string& user, const std::string& gameVersion = "0.1") {
        BeastRoomsClient::Options options;
        options.url = url();
        Player p(std::make_unique<BeastRoomsClient>(options));
        p->connect(gameVersion, user, user);
        p->joinLobby();
        return p;
    }

private:
    std::ostringstream logText_;
    rooms::LineLog log_;
    metrics::Registry metrics_;
    std::unique_ptr<rooms::RoomServer> server_;
};

inline bool inRoom(Player& p) {
    return p->room() != nullptr;
}

// Joins a random room, or creates one when none matches, as the mode menu does.
inline void seekRandom(Player& p, std::vector<Player*> everyone, std::int64_t mode, std::int64_t plan) {
    p->joinRandomRoom(classicRoom(mode, plan, true), 2);
    ASSERT_TRUE(pumpUntil(everyone, [&] { return inRoom(p) || p.probe->saw("randomJoinFailed"); }));
    if (!inRoom(p)) {
        p->createRoom(randomRoom(mode, plan));
        ASSERT_TRUE(pumpUntil(everyone, [&] { return inRoom(p); }));
    }
}

} // namespace semailles::rooms_test
