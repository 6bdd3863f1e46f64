/*
 * Picks the folder for the player's data and makes sure it exists. chooseDataFolder creates
 * nothing: it works out a path from the option, then SEMAILLES_DATA_DIR, XDG_DATA_HOME and HOME.
 * resolveDataFolder then creates that folder and returns either the path or an error text. The
 * environment comes in as a function, and processEnvironment supplies the one that reads the real
 * variables.
 */
#include "platform/settings/data_folder.h"

#include <cstdlib>
#include <system_error>

namespace semailles::platform {

EnvironmentLookup processEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        // getenv needs a null-terminated string, which a string_view does not promise.
        const char* value = std::getenv(std::string(name).c_str());
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    };
}

std::optional<std::filesystem::path> chooseDataFolder(std::optional<std::string_view> dataDirOption,
                                                      const EnvironmentLookup& environment) {
    auto given = [&](std::string_view name) -> std::optional<std::string> {
        std::optional<std::string> value = environment(name);
        // A variable set to nothing counts as unset, so the next source is tried.
        if (value && value->empty()) return std::nullopt;
        return value;
    };
    auto absolute = [](const std::filesystem::path& path) -> std::optional<std::filesystem::path> {
        std::error_code error;
        std::filesystem::path result = std::filesystem::absolute(path, error);
        if (error) return std::nullopt;
        // Folds "." and ".." by text alone: "/a/b/../c" becomes "/a/c", even if b is a link.
        return result.lexically_normal();
    };

    // A given option is final: if it cannot be made absolute the result is nullopt, not the next
    // source.
    if (dataDirOption && !dataDirOption->empty()) return absolute(*dataDirOption);
    if (auto dir = given("SEMAILLES_DATA_DIR")) return absolute(*dir);
    // Relative XDG paths are invalid and ignored, as the base-directory rules say.
    if (auto xdg = given("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute()) {
        return (std::filesystem::path(*xdg) / "semailles").lexically_normal();
    }
    if (auto home = given("HOME")) return absolute(std::filesystem::path(*home) / ".local/share/semailles");
    return std::nullopt;
}

DataFolderResult resolveDataFolder(std::optional<std::string_view> dataDirOption,
                                   const EnvironmentLookup& environment) {
    std::optional<std::filesystem::path> folder = chooseDataFolder(dataDirOption, environment);
    if (!folder) {
        return {std::nullopt,
                "no data folder: give --data-dir, or set SEMAILLES_DATA_DIR, XDG_DATA_HOME or HOME"};
    }
    std::error_code error;
    // True only when a folder was newly made, so an existing one keeps its permissions.
    if (std::filesystem::create_directories(*folder, error)) {
        // Private to the player; a failure here does not stop the game.
        std::error_code ignored;
        std::filesystem::permissions(*folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, ignored);
    }
    if (error)
        return {std::nullopt, "cannot create the data folder " + folder->string() + ": " + error.message()};
    if (!std::filesystem::is_directory(*folder, error)) {
        return {std::nullopt, "the data folder " + folder->string() + " is not a folder"};
    }
    return {std::move(folder), {}};
}

} // namespace semailles::platform
