#pragma once

namespace semailles::platform {
class Engine;
}

namespace semailles::frontend {

// "Niveau", the mode menu; the back key and its back button return to the hub.
void registerNiveauScene(platform::Engine& engine);

} // namespace semailles::frontend
