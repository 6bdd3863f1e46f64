#pragma once

namespace semailles::platform {
class Engine;
}

namespace semailles::frontend {

// The shop "Magasin": the carousel of items, the purchase panel, the board list and the more-coins panel.
void registerMagasinScene(platform::Engine& engine);

} // namespace semailles::frontend
