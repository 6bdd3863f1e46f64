#pragma once

#include "platform/rooms/beast_rooms_client.h"
#include "server/rooms/room_server.h"
#include "tests/server/rooms/room_client_fixture.h"

#include <sstream>

namespace semailles::rooms_test {

// A room server on a free loopback port inside the test process, and its clients.
class ServerFixture {
  public:
    explicit ServerFixture(rooms::ServerOptions options = {}) : log_(logText_) {
        options.host = "127.0.0.1";
        options.port = 0;
        options.threads = 2;
        options.drain = std::chrono::milliseconds(500);
        server_ = std::make_unique<rooms::RoomServer>(options, log_);
        server_->start();
    }
    ~ServerFixture() {
        server_->drain();
        server_->wait();
    }

    unsigned short port() const { return server_->port(); }
    std::string url() const { return "ws://127.0.0.1:" + std::to_string(port()) + "/"; }
    rooms::RoomServer& server() { return *server_; }

    Player connect(const std::string& user, BeastRoomsClient::Options options = {}) {
        if (options.url == BeastRoomsClient::Options{}.url) options.url = url();
        Player p(std::make_unique<BeastRoomsClient>(options));
        p->connect("0.1", user, user);
        p->joinLobby();
        return p;
    }

  private:
    std::ostringstream logText_;
    rooms::LineLog log_;
    std::unique_ptr<rooms::RoomServer> server_;
};

} // namespace semailles::rooms_test
