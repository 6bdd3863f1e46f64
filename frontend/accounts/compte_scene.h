#pragma once

namespace semailles::platform {
class Engine;
}

namespace semailles::frontend {

// The account screen "Compte": log in, or create an account with its country picker.
void registerCompteScene(platform::Engine& engine);

} // namespace semailles::frontend
