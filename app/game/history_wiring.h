#pragma once

#include "app/game/game_wiring.h"

#include <filesystem>

namespace semailles::platform {
class Engine;
}

namespace semailles::app {

// Keeps every finished match: the match's archive seam writes to the process-wide history, kept in
// memory until useHistoryFile gives it its file; registers the Matches screen over the device's match files.
void wireHistory(platform::Engine& engine, const Device& device);

// The history in its SQLite file in the user data folder (in memory, after a log line, when the file
// cannot be opened).
void useHistoryFile(platform::Engine& engine, const std::filesystem::path& dataFolder);

} // namespace semailles::app
