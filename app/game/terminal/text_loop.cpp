#include "app/game/terminal/text_loop.h"

#include "app/game/terminal/text_front_end.h"
#include "platform/engine/engine.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <iostream>
#include <string>

namespace semailles::app {

namespace {

// Adds the whole lines typed on standard input to `lines`; false at end of input.
bool readInput(std::deque<std::string>& lines, std::string& pending, int waitMs) {
    pollfd in{STDIN_FILENO, POLLIN, 0};
    if (poll(&in, 1, waitMs) <= 0) return true;
    char chunk[512];
    ssize_t n = read(STDIN_FILENO, chunk, sizeof chunk);
    if (n <= 0) return false;
    pending.append(chunk, static_cast<std::size_t>(n));
    for (auto nl = pending.find('\n'); nl != std::string::npos; nl = pending.find('\n')) {
        std::string line = pending.substr(0, nl);
        pending.erase(0, nl + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return true;
}

} // namespace

int runTextLoop(platform::Engine& engine) {
    TextFrontEnd text(engine, std::cout);
    std::string pending;
    std::deque<std::string> lines;
    auto last = std::chrono::steady_clock::now();
    bool open = true;
    while (!engine.quitRequested()) {
        auto now = std::chrono::steady_clock::now();
        engine.frame(std::chrono::duration_cast<std::chrono::microseconds>(now - last).count());
        last = now;
        text.show();
        // One command a frame, once the last one has reached the game, so that piped commands
        // act in order.
        if (!lines.empty() && text.ready()) {
            text.handleLine(lines.front());
            lines.pop_front();
        }
        if (open) {
            open = readInput(lines, pending, lines.empty() ? 16 : 0);
        } else if (lines.empty()) {
            // Piped commands are over: let what they started finish, then stop.
            bool busy = engine.tweens().count() > 0 || engine.input().pending() || !text.ready();
            if (!busy) break;
            poll(nullptr, 0, 16);
        }
    }
    std::cout << "\n";
    return 0;
}

} // namespace semailles::app
