#pragma once

#include <SDL.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace semailles::platform::sdl {

// Wakes the window's rest on the event queue when the room socket has something to read, so that the
// other player's move shows at once rather than at the next resting frame. A thread of its own watches
// the socket only between watch() and stop(), while the main thread does not touch it; it pushes one
// event of `eventType` and then waits for stop(), so a socket left readable never spins.
class RoomSocketWaker {
  public:
    RoomSocketWaker();
    ~RoomSocketWaker();
    RoomSocketWaker(const RoomSocketWaker&) = delete;
    RoomSocketWaker& operator=(const RoomSocketWaker&) = delete;

    // The event it pushes; 0 (and nothing watched) when SDL had no event number or no pipe could be made.
    Uint32 eventType() const { return eventType_; }
    // Before the rest: watch the socket (nothing for -1).
    void watch(int socket);
    // After the rest: returns once the thread no longer looks at the socket.
    void stop();

  private:
    void run();

    Uint32 eventType_ = 0;
    int pipe_[2] = {-1, -1}; // stop() breaks the thread's wait through it
    std::mutex mutex_;
    std::condition_variable changed_;
    int socket_ = -1;
    bool watching_ = false, polling_ = false, quit_ = false;
    std::thread thread_;
};

} // namespace semailles::platform::sdl
