#pragma once

#include "app/game/command_line.h"

#include <filesystem>

namespace semailles::platform {
class Engine;
}

namespace semailles::app {

// Opens the first screen and plays: a screenshot when asked, else in a window when there is
// a display, else (saying so) in this terminal. The process's exit status.
int runFrontEnd(platform::Engine& engine, const CommandLine& line, const std::filesystem::path& assets);

} // namespace semailles::app
