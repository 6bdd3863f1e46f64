#pragma once

namespace semailles::platform {
class Engine;
}

namespace semailles::frontend {

// Registers the challenge menu "ChallengeMenu": six cards, the sage's panel and the six characters' panels.
void registerChallengeMenuScene(platform::Engine& engine);

} // namespace semailles::frontend
