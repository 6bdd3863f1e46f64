// Export and import on the real disk: a path in the home folder, a folder where a file should be, a file
// that is no match, and a named pipe, which must not hang the game.
#include "frontend/matches/match_files.h"
#include "history/sample_matches.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace semailles::frontend {
namespace {

using platform::testing::TempFolder;

TEST(DiskMatchFiles, WhatIsExportedUnderHomeImportsBack) {
    TempFolder home;
    DiskMatchFiles files(home.path().string());
    const history::MatchRecord record = history::testing::sampleMatch();
    EXPECT_FALSE(files.exists("~/partie.txt"));
    EXPECT_EQ(files.write("~/partie.txt", record), "");
    EXPECT_TRUE(std::filesystem::is_regular_file(home / "partie.txt"));
    EXPECT_TRUE(files.exists("~/partie.txt")) << "the screen asks before it replaces it";
    const auto read = files.read((home / "partie.txt").string());
    ASSERT_TRUE(read.record) << read.error.reason;
    EXPECT_EQ(*read.record, record);
    // A second export replaces the first, and leaves no temporary file behind.
    EXPECT_EQ(files.write("~/partie.txt", record), "");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.path()), {}), 1);
}

TEST(DiskMatchFiles, RefusesWhatIsNoMatchFileWithTheReason) {
    TempFolder home;
    DiskMatchFiles files(home.path().string());
    const history::MatchRecord record = history::testing::sampleMatch();
    std::filesystem::create_directory(home / "dossier");
    EXPECT_NE(files.write("~/dossier", record).find("other than a file"), std::string::npos);
    EXPECT_NE(files.write("~/missing/partie.txt", record).find("cannot write in that folder"), std::string::npos);
    EXPECT_EQ(files.read("~/dossier").error.reason, "not a file");
    EXPECT_NE(files.read("~/absent.txt").error.reason.find("cannot open the file"), std::string::npos);
    ASSERT_EQ(::mkfifo((home / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(files.read("~/pipe").error.reason, "not a file");
    std::ofstream(home / "notes.txt") << "[Variant \"Avion\"]\nshopping list\n";
    const auto read = files.read("~/notes.txt");
    EXPECT_FALSE(read.record);
    EXPECT_EQ(read.error.line, 2);
}

} // namespace
} // namespace semailles::frontend
