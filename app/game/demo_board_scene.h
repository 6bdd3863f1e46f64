#pragma once

#include "platform/engine/geometry.h"

namespace semailles::platform {
class Engine;
}

namespace semailles::app {

// A board to look at before the match scene exists: the 32 holes with their seeds and count
// labels under the names the match uses ("TrouH03", "TIA15"...), the top player's labels
// turned to face them, and one seed going round the bottom side.
void registerDemoBoardScene(platform::Engine& engine);
inline constexpr const char* demoBoardSceneName = "DemoPlateau";

// Where a hole of the demo board sits on the canvas; `humain` for the bottom side.
platform::Vec3 demoHolePosition(bool humain, int row, int column);

} // namespace semailles::app
