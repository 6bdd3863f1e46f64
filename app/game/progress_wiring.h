#pragma once

#include <filesystem>

namespace semailles::platform {
class Engine;
}

namespace semailles::app {

// Connects the match's quest and profile seams to the quests and the player's files: the quest hooks
// run the validation routines, the end of a match records it in the profile and sends the counters to
// the backend. The "quetes" resource is read from the assets folder.
void wireProgress(platform::Engine& engine, const std::filesystem::path& assets);

} // namespace semailles::app
