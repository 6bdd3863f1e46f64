#pragma once

namespace semailles::platform {
class Engine;
}

namespace semailles::app {

// Registers the story's scenes: the four boss matches.
void wireStory(platform::Engine& engine);

} // namespace semailles::app
