#pragma once

namespace semailles::platform {
class Engine;
}

namespace semailles::match {

// Registers the six challenge scenes "Challenge1" to "Challenge6": the match scene with the first challenge's
// clock and the fifth's score, which the kind shows when its challenge is played.
void registerChallengeScenes(platform::Engine& engine);

} // namespace semailles::match
