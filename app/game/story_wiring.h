#pragma once

namespace semailles::platform {
class Engine;
}

namespace semailles::app {

// Registers the story's scenes: the four boss matches, the dashboard and the cut-scenes.
void wireStory(platform::Engine& engine);

} // namespace semailles::app
