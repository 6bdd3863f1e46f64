// The window's rest ends when the room socket has something to read, and only then.
#include "app/game/window/room_socket_waker.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

namespace semailles::platform::sdl {
namespace {

struct RoomSocketWakerTest : ::testing::Test {
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    }
    void TearDown() override {
        for (int fd : ends) ::close(fd);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    // The waker's events that end a rest of at most `ms`.
    int wokenWithin(const RoomSocketWaker& waker, int ms) {
        int woken = 0;
        SDL_Event event;
        while (SDL_WaitEventTimeout(&event, ms))
            if (event.type == waker.eventType()) {
                ++woken;
                ms = 50; // anything more comes at once
            }
        return woken;
    }
    int ends[2] = {-1, -1}; // the game's end, the service's end
};

TEST_F(RoomSocketWakerTest, AMessageEndsTheRestOnceAndSilenceDoesNot) {
    RoomSocketWaker waker;
    ASSERT_NE(waker.eventType(), 0u);
    waker.watch(ends[0]);
    EXPECT_EQ(wokenWithin(waker, 100), 0) << "nothing to read";
    waker.stop();

    waker.watch(ends[0]);
    ASSERT_EQ(::write(ends[1], "m", 1), 1);
    EXPECT_EQ(wokenWithin(waker, 5000), 1) << "one wake, though the byte is still unread";
    waker.stop();

    // Watched again with the byte still there (the frame has not read it yet): woken again at once.
    waker.watch(ends[0]);
    EXPECT_EQ(wokenWithin(waker, 5000), 1);
    waker.stop();
    char byte;
    ASSERT_EQ(::read(ends[0], &byte, 1), 1);
    waker.watch(-1); // no socket: nothing watched
    EXPECT_EQ(wokenWithin(waker, 50), 0);
    waker.stop();
}

} // namespace
} // namespace semailles::platform::sdl
