#pragma once

#include "app/game/command_line.h"

#include <filesystem>

namespace semailles::app {

// `semailles --script FILE`: the game headless on virtual time, from the first scene (or
// --scene), with the settings of --data-dir (in memory without it) and the draws of --seed.
// With --rooms it plays against the real network services instead of the in-memory ones, its
// virtual time paced by --pace. The exit status: 0 when every command went through, 1 otherwise (an unknown scene too), 2 when
// the script cannot be read.
int runScriptFile(const CommandLine& line, const std::filesystem::path& assets);

} // namespace semailles::app
