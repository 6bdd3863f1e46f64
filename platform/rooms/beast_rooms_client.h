#pragma once

#include "platform/rooms/message_rooms.h"
#include "platform/services/network_cut.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace semailles::platform {

// The room service over WebSocket (Boost.Beast). Nothing blocks: poll(), called once a frame on
// the main thread, moves the socket along and delivers what arrived there. A dropped connection
// is reported and retried; a redirect to another node is followed without telling the game.
class BeastRoomsClient final : public MessageRooms, public NetworkCut {
public:
    struct Options {
        std::string url = "ws://127.0.0.1:9090/"; // ws://HOST:PORT[/PATH], or wss:// through a TLS proxy
        std::string caFile; // for wss://, a certificate authority trusted besides the system's
        std::chrono::milliseconds heartbeat{10'000}; // a silent service is dead after this
        std::chrono::milliseconds handshakeTimeout{5'000};
        int reconnectAttempts = 5;                      // after a drop; 0: report it and stop
        std::chrono::milliseconds firstRetryDelay{500}; // doubled on each attempt, at most 5 s
        // The secret that proves a user id, asked at every hello (first connection, reconnection,
        // redirect), so that a secret the player got meanwhile is the one sent. None: an empty proof.
        std::function<std::string(const std::string& userId)> proof;
    };
    explicit BeastRoomsClient(Options options);
    ~BeastRoomsClient() override;
    BeastRoomsClient(const BeastRoomsClient&) = delete;
    BeastRoomsClient& operator=(const BeastRoomsClient&) = delete;

    void poll() override;
    int socketToWatch() const override;

    void cutNetwork() override;
    void restoreNetwork() override;
    bool networkCut() const override;

private:
    void openTransport() override;
    void closeTransport() override;
    void transmit(std::string text) override;
    void redirect(const std::string& node) override;
    std::string proofFor(const std::string& userId) const override;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace semailles::platform
