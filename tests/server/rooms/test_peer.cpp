// A player in a room of its own process, for tests that kill or freeze one side:
//   rooms_test_peer URL ROOM USER   joins or creates ROOM, prints "joined ACTOR", then plays on.
#include "platform/rooms/beast_rooms_client.h"
#include "tests/server/rooms/room_client_fixture.h"

#include <iostream>
#include <thread>

using namespace semailles::rooms_test;

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: rooms_test_peer URL ROOM USER\n";
        return 2;
    }
    BeastRoomsClient::Options options;
    options.url = argv[1];
    options.reconnectAttempts = 0;
    Player me(std::make_unique<BeastRoomsClient>(options));
    me->connect("0.1", argv[3], argv[3]);
    if (!pumpUntil({&me}, [&] { return me.probe->saw("connected"); })) return 1;
    me->joinOrCreateRoom(namedRoom(argv[2], 0, 0));
    if (!pumpUntil({&me}, [&] { return me->room() != nullptr; })) return 1;
    std::cout << "joined " << me->localActor() << std::endl;
    while (!me.probe->saw("connectionLost")) {
        me->poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return 0;
}
