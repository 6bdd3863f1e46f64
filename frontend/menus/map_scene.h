#pragma once

namespace semailles::platform {
class Engine;
}

namespace semailles::frontend {

// The hub "Map": the buttons of every mode (those whose scene the game does not have yet are
// shown disabled), gold and attack points, the first-run introduction, a floating tip; the
// back key returns to the main menu.
void registerMapScene(platform::Engine& engine);

} // namespace semailles::frontend
