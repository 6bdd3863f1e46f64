#pragma once

#include <optional>
#include <string>
#include <vector>

namespace semailles::app {

struct CommandLine {
    std::optional<std::string> dataDir;
    bool text = false;
    bool help = false;
    std::string error; // non-empty: the arguments could not be read
};

CommandLine parseCommandLine(const std::vector<std::string>& args);
const char* usage();

} // namespace semailles::app
