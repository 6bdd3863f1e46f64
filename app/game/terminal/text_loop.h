#pragma once

namespace semailles::platform {
class Engine;
}

namespace semailles::app {

// Plays in this terminal: shows each screen as text and reads commands from standard input,
// typed or piped, until the game quits or the input ends.
int runTextLoop(platform::Engine& engine);

} // namespace semailles::app
