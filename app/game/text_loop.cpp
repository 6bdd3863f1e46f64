/*
 * Drives the game from standard input in a single thread. Each pass runs one engine frame, shows
 * the screen if needed, then waits briefly for input, and that wait also keeps the loop from
 * spinning. Once input ends, the loop goes on only while tweens or queued input remain.
 */
#include "app/game/text_loop.h"

#include "app/game/text_front_end.h"
#include "platform/engine/engine.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <string>

namespace semailles::app {

namespace {

// Feeds whole lines typed on standard input to the text front end; false at end of input.
bool readInput(TextFrontEnd& text, std::string& pending, int waitMs) {
    pollfd in{STDIN_FILENO, POLLIN, 0};
    // A timeout or an interrupted poll is not end of input, so the loop carries on.
    if (poll(&in, 1, waitMs) <= 0) return true;
    char chunk[512];
    ssize_t n = read(STDIN_FILENO, chunk, sizeof chunk);
    if (n <= 0) return false;
    pending.append(chunk, static_cast<std::size_t>(n));
    // A read may stop mid-line: "12\nba" handles "12" and leaves "ba" in pending until its newline
    // arrives.
    for (auto nl = pending.find('\n'); nl != std::string::npos; nl = pending.find('\n')) {
        std::string line = pending.substr(0, nl);
        pending.erase(0, nl + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        text.handleLine(line);
    }
    return true;
}

} // namespace

int runTextLoop(platform::Engine& engine) {
    TextFrontEnd text(engine, std::cout);
    std::string pending;
    auto last = std::chrono::steady_clock::now();
    bool open = true;
    while (!engine.quitRequested()) {
        auto now = std::chrono::steady_clock::now();
        // The engine gets the time really elapsed since the previous frame, in microseconds,
        // however long the wait was.
        engine.frame(std::chrono::duration_cast<std::chrono::microseconds>(now - last).count());
        last = now;
        text.show();
        if (open) {
            open = readInput(text, pending, 16);
        } else {
            // Piped commands are over: let what they started finish, then stop.
            bool busy = engine.tweens().count() > 0 || engine.input().pending();
            if (!busy) break;
            poll(nullptr, 0, 16);
        }
    }
    std::cout << "\n";
    return 0;
}

} // namespace semailles::app
