#pragma once

#include "server/rooms/logic/room_summary.h"

#include <optional>
#include <string>
#include <vector>

namespace semailles::rooms {

// The state several nodes share: which node holds which room, and who is online where. A node
// alone has none; with one, rooms of other nodes can be listed, matched and pointed to.
class Directory {
public:
    virtual ~Directory() = default;
    // This node's public address, as clients are pointed to it.
    virtual const std::string& node() const = 0;
    // Called about once a second: keeps this node known as alive.
    virtual void keepAlive() = 0;

    virtual void publish(const RoomSummary& room) = 0;
    virtual void withdraw(const std::string& gameVersion, const std::string& name) = 0;
    // Takes the name for this node; the holder's summary when a live node already holds it.
    virtual std::optional<RoomSummary> claim(const RoomSummary& room) = 0;
    virtual std::optional<RoomSummary> find(const std::string& gameVersion, const std::string& name) = 0;
    // Rooms held by live nodes, this one included.
    virtual std::vector<RoomSummary> list(const std::string& gameVersion) = 0;

    virtual void setPresence(const std::string& userId, const std::string& room) = 0;
    virtual void clearPresence(const std::string& userId) = 0;
    // For each user: nullopt when offline, else the name of its room (empty in none).
    virtual std::vector<std::optional<std::string>> presence(const std::vector<std::string>& userIds) = 0;
};

} // namespace semailles::rooms
