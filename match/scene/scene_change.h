#pragma once

#include <string_view>

namespace semailles::platform {
class Engine;
}

namespace semailles::match {

// Leaves the match for another scene, game time running again, through the wired loader when there is one.
void chargerScene(platform::Engine& engine, std::string_view nom);

} // namespace semailles::match
