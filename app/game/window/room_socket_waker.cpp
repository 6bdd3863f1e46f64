/*
 * Blocks in poll on a thread of its own and turns a readable socket into an SDL event. The three
 * flags are shared under one mutex, and one condition variable signals both ways: to the thread
 * when a watch starts or ends, back to stop() when the thread has let go of the socket. The pipe
 * is there because a condition variable cannot interrupt poll.
 */
#include "app/game/window/room_socket_waker.h"

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace semailles::platform::sdl {

RoomSocketWaker::RoomSocketWaker() {
    const Uint32 type = SDL_RegisterEvents(1);
    if (type == static_cast<Uint32>(-1) || ::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
    eventType_ = type;
    thread_ = std::thread([this] { run(); });
}

RoomSocketWaker::~RoomSocketWaker() {
    if (thread_.joinable()) {
        // Ends the watch first: a thread blocked in poll would not see quit_. The pipe is closed
        // after the join, since the thread reads it.
        stop();
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    for (int fd : pipe_)
        if (fd >= 0) ::close(fd);
}

void RoomSocketWaker::watch(int socket) {
    if (socket < 0 || !eventType_) return;
    {
        std::lock_guard lock(mutex_);
        socket_ = socket;
        watching_ = true;
    }
    changed_.notify_all();
}

void RoomSocketWaker::stop() {
    std::unique_lock lock(mutex_);
    if (!watching_) return;
    watching_ = false;
    // If the thread has not yet taken up the watch, no byte is needed: it finds watching_ false
    // and keeps waiting.
    if (polling_) {
        const char byte = 1;
        (void)!::write(pipe_[1], &byte, 1);
    }
    changed_.notify_all();
    changed_.wait(lock, [this] { return !polling_; });
}

void RoomSocketWaker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return watching_ || quit_; });
        if (quit_) return;
        polling_ = true;
        const int socket = socket_;
        lock.unlock();
        pollfd fds[2] = {{socket, POLLIN, 0}, {pipe_[0], POLLIN, 0}};
        int n = 0;
        do n = ::poll(fds, 2, -1);
        while (n < 0 && errno == EINTR);
        // A byte on the pipe alone pushes no event. poll reports hang-ups and errors unasked, and
        // these wake the window too.
        if (n > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            SDL_Event event{};
            event.type = eventType_;
            SDL_PushEvent(&event);
        }
        lock.lock();
        // Once woken, look no more until the main thread has read the socket: stop() ends this watch. Its
        // byte, written before it let go of the lock, is taken now so that the next watch starts clean.
        changed_.wait(lock, [this] { return !watching_ || quit_; });
        char drained[16];
        while (::read(pipe_[0], drained, sizeof drained) > 0) {
        }
        polling_ = false;
        changed_.notify_all();
    }
}

} // namespace semailles::platform::sdl
