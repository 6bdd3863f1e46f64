/*
 * Pins down where the game keeps its data and how that folder is prepared. The candidates are
 * tried in order: the command-line option, SEMAILLES_DATA_DIR, XDG_DATA_HOME, then HOME.
 * chooseDataFolder picks the path, and resolveDataFolder also creates it or explains in a text why
 * it cannot. Variables come through a lookup function, which lets the tests supply their own
 * values.
 */
#include "platform/settings/data_folder.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <sys/stat.h>

namespace semailles::platform {
namespace {

using testing::TempFolder;

// A made-up environment, so that no test touches the process's own.
EnvironmentLookup environment(std::map<std::string, std::string> variables) {
    // The lambda owns the map, so the lookup may outlive the call that made it. An unset variable
    // gives nullopt while one set to nothing gives an empty string, and the tests need both.
    return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
        auto it = variables.find(std::string(name));
        if (it == variables.end()) return std::nullopt;
        return it->second;
    };
}

// Tests of the higher ranks use all three variables at once, to show that the lower ones are
// passed over.
const std::map<std::string, std::string> everything{
    {"SEMAILLES_DATA_DIR", "/env/dir"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/player"}};

TEST(DataFolder, TheCommandLineOptionWins) {
    EXPECT_EQ(chooseDataFolder("/option/dir", environment(everything)), "/option/dir");
}

TEST(DataFolder, ThenTheEnvironmentVariable) {
    EXPECT_EQ(chooseDataFolder(std::nullopt, environment(everything)), "/env/dir");
}

// The two general-purpose locations get a semailles folder of their own added, whereas the option
// and SEMAILLES_DATA_DIR are taken as the complete path.
TEST(DataFolder, ThenTheXdgDataHome) {
    EXPECT_EQ(
        chooseDataFolder(std::nullopt, environment({{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/player"}})),
        "/xdg/semailles");
}

TEST(DataFolder, ThenTheHomeFolder) {
    EXPECT_EQ(chooseDataFolder(std::nullopt, environment({{"HOME", "/home/player"}})),
              "/home/player/.local/share/semailles");
}

TEST(DataFolder, EmptyValuesCountAsUnset) {
    auto empty = environment({{"SEMAILLES_DATA_DIR", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/home/player"}});
    EXPECT_EQ(chooseDataFolder("", empty), "/home/player/.local/share/semailles");
}

// The XDG convention asks for absolute paths, so a relative one is skipped and the search goes on
// to HOME.
TEST(DataFolder, ARelativeXdgDataHomeIsIgnored) {
    EXPECT_EQ(
        chooseDataFolder(std::nullopt, environment({{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/p"}})),
        "/home/p/.local/share/semailles");
}

TEST(DataFolder, ARelativeOptionIsMadeAbsolute) {
    // The path is resolved against the current directory and its dots are folded away:
    // saves/../mine becomes mine. The test does not create saves.
    std::optional<std::filesystem::path> folder = chooseDataFolder("saves/../mine", environment({}));
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, std::filesystem::current_path() / "mine");
}

TEST(DataFolder, NothingToGoOnIsAnError) {
    EXPECT_EQ(chooseDataFolder(std::nullopt, environment({})), std::nullopt);
    DataFolderResult result = resolveDataFolder(std::nullopt, environment({}));
    EXPECT_FALSE(result.folder);
    EXPECT_NE(result.error, "");
}

// Several levels are missing here (a, b and semailles), and all of them have to be made.
TEST(DataFolder, TheFolderIsCreatedPrivateWhenMissing) {
    TempFolder temp;
    DataFolderResult result =
        resolveDataFolder(std::nullopt, environment({{"XDG_DATA_HOME", temp.path() / "a/b"}}));
    ASSERT_TRUE(result.folder) << result.error;
    EXPECT_EQ(*result.folder, temp.path() / "a/b/semailles");
    EXPECT_TRUE(std::filesystem::is_directory(*result.folder));
    struct stat info {};
    ASSERT_EQ(::stat(result.folder->c_str(), &info), 0);
    // The mask leaves out the file type bits of st_mode, so just the permissions are compared.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(DataFolder, AnExistingFolderIsKeptAsItIs) {
    TempFolder temp;
    std::filesystem::create_directory(temp / "mine");
    // Deliberately wider than the 0700 of a new folder, so that a tightening of existing
    // permissions would show.
    std::filesystem::permissions(temp / "mine", std::filesystem::perms(0755));
    testing::writeBytes(temp / "mine" / "kept", "content");
    DataFolderResult result = resolveDataFolder((temp / "mine").string(), environment({}));
    ASSERT_TRUE(result.folder) << result.error;
    EXPECT_EQ(testing::readBytes(temp / "mine" / "kept"), "content");
    EXPECT_EQ(std::filesystem::status(temp / "mine").permissions(), std::filesystem::perms(0755));
}

TEST(DataFolder, AFileInTheWayIsAnError) {
    TempFolder temp;
    testing::writeBytes(temp / "file", "x");
    DataFolderResult asFolder = resolveDataFolder((temp / "file").string(), environment({}));
    EXPECT_FALSE(asFolder.folder);
    EXPECT_NE(asFolder.error, "");
    // A path that runs through a file cannot be created either, and must be reported instead of
    // thrown.
    DataFolderResult below = resolveDataFolder((temp / "file" / "below").string(), environment({}));
    EXPECT_FALSE(below.folder);
    EXPECT_NE(below.error, "");
}

TEST(DataFolder, TheProcessEnvironmentIsRead) {
    EnvironmentLookup lookup = processEnvironment();
    EXPECT_EQ(lookup("SEMAILLES_SURELY_NOT_SET_ANYWHERE"), std::nullopt);
    // Relies on PATH being set wherever the tests run.
    EXPECT_TRUE(lookup("PATH").has_value());
}

} // namespace
} // namespace semailles::platform
