#pragma once

namespace semailles::platform {
class Engine;
}

namespace semailles::frontend {

// The encyclopedia "MenuEncyclopedie" (rules, the tutorial summary, the tutorial video, the
// tips) and the tips screen "Astuces".
void registerEncyclopediaScenes(platform::Engine& engine);

} // namespace semailles::frontend
