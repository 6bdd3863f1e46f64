#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace semailles::platform {

// Looks up an environment variable; nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The lookup into this process's environment.
EnvironmentLookup processEnvironment();

// Where the game keeps its settings and files, first match wins:
//   the command-line option `--data-dir DIR` (dataDirOption),
//   the environment variable SEMAILLES_DATA_DIR,
//   $XDG_DATA_HOME/semailles (when XDG_DATA_HOME is an absolute path),
//   $HOME/.local/share/semailles.
// Empty values count as unset. A relative DIR is taken from the current folder and made absolute.
// nullopt when none applies (no HOME).
std::optional<std::filesystem::path> chooseDataFolder(std::optional<std::string_view> dataDirOption,
                                                      const EnvironmentLookup& environment);

struct DataFolderResult {
    std::optional<std::filesystem::path> folder; // the folder, which exists; nullopt on failure
    std::string error;                           // why, on failure
};

// chooseDataFolder, then creates the folder (owner-only permissions) when it is missing.
DataFolderResult resolveDataFolder(std::optional<std::string_view> dataDirOption,
                                   const EnvironmentLookup& environment);

} // namespace semailles::platform
