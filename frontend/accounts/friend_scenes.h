#pragma once

namespace semailles::platform {
class Engine;
}

namespace semailles::frontend {

// The friend screen "ListeAmis" and its instructions "Instruction".
void registerFriendScenes(platform::Engine& engine);

} // namespace semailles::frontend
