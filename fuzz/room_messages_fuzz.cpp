// The room service's reading of client frames, the server's look for a hello, and the handling of what reads as a message: two
// sessions already in one room, so that every operation has something to act on.
#include "server/rooms/logic/message_reader.h"
#include "server/rooms/logic/outbox.h"
#include "server/rooms/logic/room_service.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

struct Discard final : semailles::rooms::Outbox {
    void send(semailles::rooms::SessionId, semailles::rooms::Frame) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace semailles::rooms;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto message = readMessage(text, error);
    if (!message) return 0;
    isHelloWithUserId(*message); // the server asks it of every message before the service sees it
    Discard outbox;
    RoomService service(outbox, ServiceLimits{});
    for (SessionId id : {1, 2}) {
        service.open(id);
        service.handle(id, {{"v", 1}, {"op", "hello"}, {"gameVersion", "0.1"}, {"userId", id == 1 ? "a" : "b"}});
        service.handle(id, {{"v", 1}, {"op", "joinOrCreate"}, {"name", "match"}, {"options", {{"maxPlayers", 2}}}});
    }
    service.handle(1, *message);
    service.handle(2, *message);
    service.close(1);
    service.close(2);
    return 0;
}
