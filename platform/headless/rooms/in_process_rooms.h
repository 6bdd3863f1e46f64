#pragma once

#include "platform/rooms/message_rooms.h"
#include "server/rooms/logic/room_service.h"

#include <deque>
#include <map>
#include <memory>
#include <string>

namespace semailles::platform {

class InProcessRoomsClient;

// The room service inside the test process: the very rooms and matchmaking semailles-rooms runs,
// without sockets. It must outlive its clients.
class InProcessRoomService final : private rooms::Outbox {
public:
    explicit InProcessRoomService(
        rooms::ServiceLimits limits = {},
        rooms::RoomService::Clock clock = [] { return std::chrono::steady_clock::now(); });
    std::unique_ptr<InProcessRoomsClient> client();
    // Cuts a client off as a network drop would: the others see it leave (or, in a running match, go
    // away), it sees the loss. With `reconnects` it connects again on its next poll, as the network client
    // retries, and takes back a seat it held.
    void drop(InProcessRoomsClient& client, bool reconnects = false);

    rooms::RoomService& service() { return service_; }
    // The wins and defeats the backend would give with the proof of this user id: the service carries
    // them on the player's card, as the network server does with the backend's answer.
    void setRecord(const std::string& userId, std::int64_t victoire, std::int64_t defaite) {
        records_[userId] = {victoire, defaite};
    }

private:
    friend class InProcessRoomsClient;
    void send(rooms::SessionId to, rooms::Frame frame) override;

    rooms::RoomService service_;
    std::map<rooms::SessionId, InProcessRoomsClient*> clients_;
    std::map<std::string, std::pair<std::int64_t, std::int64_t>> records_;
    rooms::SessionId nextSession_ = 1;
};

// A client of an InProcessRoomService. Like the network client, what the service answers
// arrives on the next poll(), never during the request.
class InProcessRoomsClient final : public MessageRooms {
public:
    explicit InProcessRoomsClient(InProcessRoomService& service);
    ~InProcessRoomsClient() override;
    InProcessRoomsClient(const InProcessRoomsClient&) = delete;
    InProcessRoomsClient& operator=(const InProcessRoomsClient&) = delete;

    void poll() override;

private:
    friend class InProcessRoomService;
    void openTransport() override;
    void closeTransport() override;
    void transmit(std::string text) override;
    void redirect(const std::string& node) override;
    void cut(const std::string& reason, bool reconnects = false);

    struct Incoming {
        enum Kind { Opened, Text, Lost, LostRetrying } kind;
        std::string text;
    };
    InProcessRoomService& service_;
    rooms::SessionId session_ = 0; // 0: not connected
    std::deque<Incoming> inbox_;
};

} // namespace semailles::platform
