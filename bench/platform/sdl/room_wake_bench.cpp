// How long a room message waits before the resting window runs a frame: woken by the room socket, or
// (the baseline) at the end of the 100 ms resting frame.
#include "app/game/window/frame_pacing.h"
#include "app/game/window/room_socket_waker.h"

#include <benchmark/benchmark.h>

#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace semailles::platform::sdl;

void rest(benchmark::State& state, bool withWaker) {
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) {
        state.SkipWithError("no socket pair");
        return;
    }
    {
        RoomSocketWaker waker;
        for (auto _ : state) {
            if (withWaker) waker.watch(ends[0]);
            (void)!::write(ends[1], "m", 1); // the message arrives as the window starts its rest
            SDL_Event event;
            SDL_WaitEventTimeout(&event, static_cast<int>(restingFrame / 1000));
            if (withWaker) waker.stop();
            char byte;
            (void)!::read(ends[0], &byte, 1);
        }
    }
    ::close(ends[0]);
    ::close(ends[1]);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void BM_RoomMessageWithTheRestingFrameOnly(benchmark::State& state) { rest(state, false); }
void BM_RoomMessageWakingTheRest(benchmark::State& state) { rest(state, true); }

BENCHMARK(BM_RoomMessageWithTheRestingFrameOnly)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_RoomMessageWakingTheRest)->Unit(benchmark::kMicrosecond)->Iterations(2000)->UseRealTime();

} // namespace
