/*
 * Joins clients to a room service by direct calls, with an inbox on each client in place of the
 * network. Requests go through transmit() into the service at once; answers come back through
 * send(), which finds the client by session id and queues the frame until its poll(). A connection
 * ends silently in closeTransport(), or in cut(), which queues a loss to report.
 */
#include "platform/headless/rooms/in_process_rooms.h"

#include "server/rooms/logic/message_reader.h"

namespace semailles::platform {

InProcessRoomService::InProcessRoomService(rooms::ServiceLimits limits, rooms::RoomService::Clock clock)
    : service_(*this, limits, nullptr, std::move(clock)) {}

std::unique_ptr<InProcessRoomsClient> InProcessRoomService::client() {
    return std::make_unique<InProcessRoomsClient>(*this);
}

void InProcessRoomService::send(rooms::SessionId to, rooms::Frame frame) {
    auto it = clients_.find(to);
    if (it != clients_.end()) it->second->inbox_.push_back({InProcessRoomsClient::Incoming::Text, *frame});
}

void InProcessRoomService::drop(InProcessRoomsClient& client, bool reconnects) {
    client.cut("connection dropped", reconnects);
}

InProcessRoomsClient::InProcessRoomsClient(InProcessRoomService& service) : service_(service) {}

InProcessRoomsClient::~InProcessRoomsClient() {
    // Takes this client out of clients_, which would otherwise keep a dangling pointer.
    closeTransport();
}

void InProcessRoomsClient::openTransport() {
    // A new id for each connection, so a frame meant for an earlier session finds no client and is
    // dropped.
    session_ = service_.nextSession_++;
    service_.clients_[session_] = this;
    service_.service_.open(session_);
    inbox_.push_back({Incoming::Opened, {}});
}

void InProcessRoomsClient::closeTransport() {
    if (session_ == 0) return;
    service_.clients_.erase(session_);
    service_.service_.close(session_);
    session_ = 0;
    inbox_.clear();
}

void InProcessRoomsClient::transmit(std::string text) {
    if (session_ == 0) return;
    std::string error;
    auto message = rooms::readMessage(text, error);
    // As the network server: a hello's record is the backend's, never the client's.
    if (message && message->is_object() && message->value("op", "") == "hello") {
        // With 3 and 1 set for user id u1, its hello carries victoire 3 and defaite 1 whatever the
        // client sent; an id without a record carries none.
        message->erase("record");
        auto record = service_.records_.find(message->value("userId", ""));
        if (record != service_.records_.end())
            (*message)["record"] = {{"victoire", record->second.first}, {"defaite", record->second.second}};
    }
    auto refusal = message ? service_.service_.handle(session_, *message) : std::optional<std::string>(error);
    if (refusal) cut(*refusal);
}

void InProcessRoomsClient::redirect(const std::string&) {
    cut("an in-process service has no other node");
}

void InProcessRoomsClient::cut(const std::string& reason, bool reconnects) {
    if (session_ == 0) return;
    service_.clients_.erase(session_);
    service_.service_.close(session_);
    session_ = 0;
    // Unlike closeTransport(), this keeps the inbox: what came before the cut is still delivered,
    // then the loss.
    inbox_.push_back({reconnects ? Incoming::LostRetrying : Incoming::Lost, reason});
}

void InProcessRoomsClient::poll() {
    service_.service_.flushRoomLists(); // the server does these on a timer
    service_.service_.expireAwaySeats();
    // Taken whole, so what arrives while these are handled waits for the next poll.
    auto due = std::move(inbox_);
    inbox_.clear();
    for (auto& in : due) {
        switch (in.kind) {
        case Incoming::Opened:
            transportOpened();
            break;
        case Incoming::Text:
            received(in.text);
            break;
        case Incoming::Lost:
            transportLost(in.text, false);
            break;
        case Incoming::LostRetrying:
            transportLost(in.text, true);
            // Opened lands in the fresh inbox, so the game sees the loss now and the new
            // connection one poll later.
            openTransport();
            break;
        }
    }
}

} // namespace semailles::platform
