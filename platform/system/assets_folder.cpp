/*
 * Tries the candidate folders in a fixed order and returns the first that is a directory. A
 * non-empty environment value settles the search alone: if it names no directory the answer is
 * nullopt, and the later candidates are not tried.
 */
#include "platform/system/assets_folder.h"

#include <system_error>

namespace semailles::platform {

std::optional<std::filesystem::path>
findAssetsFolder(const std::filesystem::path& executable,
                 const std::function<std::optional<std::string>(std::string_view)>& environment) {
    namespace fs = std::filesystem;
    std::error_code error;
    // The error_code overload makes a filesystem failure count as "not a folder" instead of
    // throwing.
    auto isFolder = [&error](const fs::path& p) { return !p.empty() && fs::is_directory(p, error); };
    if (auto chosen = environment("SEMAILLES_ASSETS_DIR"); chosen && !chosen->empty())
        return isFolder(*chosen) ? std::optional<fs::path>(fs::absolute(*chosen, error)) : std::nullopt;
    // The first parent_path drops the file name, the second the bin folder: /usr/bin/semailles
    // gives /usr/share/semailles/assets.
    fs::path installed = executable.parent_path().parent_path() / "share" / "semailles" / "assets";
    if (isFolder(installed)) return installed;
    fs::path source = SEMAILLES_SOURCE_ASSETS;
    if (isFolder(source)) return source;
    return std::nullopt;
}

} // namespace semailles::platform
