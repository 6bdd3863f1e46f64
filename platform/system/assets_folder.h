#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace semailles::platform {

// Where the game's shipped resources are, first match wins: the environment variable
// SEMAILLES_ASSETS_DIR, the installed folder next to the executable (<prefix>/share/semailles/assets
// for <prefix>/bin/semailles), then the source tree the executable was built from.
// nullopt when none of them exists.
std::optional<std::filesystem::path>
findAssetsFolder(const std::filesystem::path& executable,
                 const std::function<std::optional<std::string>(std::string_view)>& environment);

} // namespace semailles::platform
