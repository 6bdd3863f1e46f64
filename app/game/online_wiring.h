#pragma once

namespace semailles::platform {
class Engine;
}

namespace semailles::app {

// The networked match in the match scene; call after the match scene is registered.
void wireOnline(platform::Engine& engine);

} // namespace semailles::app
