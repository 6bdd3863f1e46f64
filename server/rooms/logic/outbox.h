#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace semailles::rooms {

using SessionId = std::uint64_t;
// One serialized message, shared by every recipient of a broadcast.
using Frame = std::shared_ptr<const std::string>;

// Where the room service sends its messages: a socket's write queue, or a headless client's inbox.
class Outbox {
public:
    virtual ~Outbox() = default;
    virtual void send(SessionId to, Frame frame) = 0;
};

} // namespace semailles::rooms
