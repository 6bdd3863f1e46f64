#pragma once

#include "server/rooms/logic/room_service.h"

#include <nlohmann/json.hpp>

#include <map>
#include <vector>

namespace semailles::rooms {

// Keeps every message the service sends, by session, for the tests of the room logic in process.
struct RecordingOutbox final : Outbox {
    void send(SessionId to, Frame frame) override { sent[to].push_back(nlohmann::json::parse(*frame)); }
    std::map<SessionId, std::vector<nlohmann::json>> sent;
};

// A client message of this protocol version.
inline nlohmann::json msg(nlohmann::json body) {
    body["v"] = kProtocolVersion;
    return body;
}

} // namespace semailles::rooms
