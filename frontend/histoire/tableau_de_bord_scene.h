#pragma once

namespace semailles::platform {
class Engine;
}

namespace semailles::frontend {

// Registers the story dashboard "TableauDeBordHistoire": the four bosses side by side, each with its
// portrait, presentation button and panel, and play button; the pointer hints, the purchase notice and the
// final greeting.
void registerTableauDeBordHistoire(platform::Engine& engine);

} // namespace semailles::frontend
