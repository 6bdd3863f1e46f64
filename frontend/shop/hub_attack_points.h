#pragma once

namespace semailles::platform {
class Scene;
}

namespace semailles::frontend {

// Adds the attack points to the hub: their regeneration, the remaining time under the points, and the
// waiting-time panel with its time video.
void addAttackPointsToHub(platform::Scene& hub);
inline constexpr const char* kAttackPointsPart = "attack points";

} // namespace semailles::frontend
