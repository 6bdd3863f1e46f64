/*
 * Covers the small named files the game keeps for itself. One shared set of tests runs on both the
 * folder-backed and the in-memory kind, so that either can replace the other. Further tests look
 * at the disk itself for what only the folder kind has: permissions, leftover temporary files,
 * failed writes and missing folders. The same list of refused names serves the name check and the
 * read, write, exists and remove calls.
 */
#include "platform/settings/folder_private_files.h"
#include "platform/settings/memory_private_files.h"
#include "platform/settings/private_file_name.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace semailles::platform {
namespace {

using testing::readBytes;
using testing::runInChild;
using testing::TempFolder;
using testing::writeBytes;

// The explicit length of 3 keeps the zero byte and the b after it; without it the string would end
// at "a" and be a valid name.
const std::vector<std::string> refusedNames{
    "", ".", "..", "../escape", "..\\escape", "a/b", "/etc/passwd", "sub/", std::string("a\0b", 3), "./x"};

TEST(PrivateFileName, PlainNamesOnly) {
    for (const std::string& name : refusedNames)
        EXPECT_FALSE(isValidPrivateFileName(name)) << name;
    // Dots are refused only when they make up the whole name "." or "..": "a..b", "..." and a
    // leading dot are fine.
    for (const char* name :
         {"infoprofil.json", "quetes.json", ".hidden", "a..b", "...", "écotille", "with space"}) {
        EXPECT_TRUE(isValidPrivateFileName(name)) << name;
    }
}

// The behaviour both kinds of private files share.
class PrivateFilesContract : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        // The folder is one level below the temporary one, so that an escape would land in sight.
        std::filesystem::create_directory(temp_ / "data");
        // The parameter is true for the folder kind and false for the memory kind.
        if (GetParam()) {
            files_ = std::make_unique<FolderPrivateFiles>(temp_ / "data");
        } else {
            files_ = std::make_unique<MemoryPrivateFiles>();
        }
    }
    TempFolder temp_;
    std::unique_ptr<PrivateFiles> files_;
};

TEST_P(PrivateFilesContract, WritesReadsAndRemoves) {
    EXPECT_FALSE(files_->exists("infoprofil.json"));
    EXPECT_EQ(files_->read("infoprofil.json"), std::nullopt);
    ASSERT_TRUE(files_->write("infoprofil.json", "first\n"));
    EXPECT_TRUE(files_->exists("infoprofil.json"));
    EXPECT_EQ(files_->read("infoprofil.json"), "first\n");
    ASSERT_TRUE(files_->write("infoprofil.json", "second"));
    EXPECT_EQ(files_->read("infoprofil.json"), "second");
    EXPECT_TRUE(files_->remove("infoprofil.json"));
    EXPECT_FALSE(files_->exists("infoprofil.json"));
    // Removing reports whether there was something to remove, so the second call gives false.
    EXPECT_FALSE(files_->remove("infoprofil.json"));
}

TEST_P(PrivateFilesContract, KeepsEmptyAndBinaryContent) {
    // Six bytes given with their length, because the first is zero. The \r\n would be altered by
    // any newline translation, and \xff is not valid UTF-8.
    std::string binary("\0\xff\r\n\xc3\xa9", 6);
    ASSERT_TRUE(files_->write("empty", ""));
    ASSERT_TRUE(files_->write("binary", binary));
    // An empty file reads as an empty string, which is not the nullopt of a missing one.
    EXPECT_EQ(files_->read("empty"), "");
    EXPECT_TRUE(files_->exists("empty"));
    EXPECT_EQ(files_->read("binary"), binary);
}

TEST_P(PrivateFilesContract, RefusesNamesThatAreNotPlainFileNames) {
    for (const std::string& name : refusedNames) {
        EXPECT_FALSE(files_->write(name, "escaped")) << name;
        EXPECT_FALSE(files_->exists(name)) << name;
        EXPECT_EQ(files_->read(name), std::nullopt) << name;
        EXPECT_FALSE(files_->remove(name)) << name;
    }
    // These are the places where "../escape", "a/b" or a name cut at its zero byte would have
    // landed.
    EXPECT_FALSE(std::filesystem::exists(temp_ / "escape"));
    EXPECT_FALSE(std::filesystem::exists(temp_ / "data" / "a"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrivateFilesContract, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Folder" : "Memory"; });

class FolderPrivateFilesTest : public ::testing::Test {
  protected:
    // Must stay above files_, which is initialised from its path.
    TempFolder folder_;
    FolderPrivateFiles files_{folder_.path()};

    // Directory order is unspecified, hence the sort. Hidden names are listed as well, so a
    // temporary file left behind by a write shows up.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(FolderPrivateFilesTest, WritesTheNamedFileAndNothingElse) {
    ASSERT_TRUE(files_.write("quetes.json", "[]\n"));
    ASSERT_TRUE(files_.write("quetes.json", "[1]\n"));
    EXPECT_EQ(entries(), std::vector<std::string>{"quetes.json"});
    EXPECT_EQ(readBytes(folder_ / "quetes.json"), "[1]\n");
    EXPECT_EQ(files_.pathOf("quetes.json"), folder_ / "quetes.json");
    EXPECT_EQ(files_.pathOf("../quetes.json"), std::nullopt);
}

TEST_F(FolderPrivateFilesTest, FilesAreForTheOwnerOnly) {
    ASSERT_TRUE(files_.write("infoprofil.json", "secret"));
    struct stat info {};
    ASSERT_EQ(::stat((folder_ / "infoprofil.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// An old temporary file neither blocks later writes nor gets mistaken for the content, and it is
// left where it is.
TEST_F(FolderPrivateFilesTest, ALeftoverTemporaryFileDoesNotDisturb) {
    ASSERT_TRUE(files_.write("infoprofil.json", "kept"));
    // What a crash between the temporary write and the rename leaves.
    writeBytes(folder_ / ".infoprofil.json.Ab12Cd.tmp", "half writ");
    EXPECT_EQ(files_.read("infoprofil.json"), "kept");
    ASSERT_TRUE(files_.write("infoprofil.json", "new"));
    EXPECT_EQ(files_.read("infoprofil.json"), "new");
    EXPECT_EQ(readBytes(folder_ / ".infoprofil.json.Ab12Cd.tmp"), "half writ");
}

TEST_F(FolderPrivateFilesTest, AFailedWriteKeepsTheOldContent) {
    ASSERT_TRUE(files_.write("infoprofil.json", "old"));
    // The file-size limit of a child process stands for a full disk.
    int code = runInChild([&]() -> int {
        // Going over the limit raises SIGXFSZ, which would end the process by default. Ignored, it
        // turns into an ordinary write error that the code under test can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Set in the child alone, so the test process keeps its own limit. The 100000 bytes
        // written below exceed 4096, so the write fails partway.
        limit.rlim_cur = 4096;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
        // The exit code tells the outcomes apart: 0 for the expected refusal, 11 for a write that
        // claimed success, 10 when the limit could not be set.
        return files_.write("infoprofil.json", std::string(100000, 'n')) ? 11 : 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(files_.read("infoprofil.json"), "old");
    EXPECT_EQ(entries(), std::vector<std::string>{"infoprofil.json"}); // the temporary file is gone
}

TEST_F(FolderPrivateFilesTest, AMissingFolderFailsCleanly) {
    // The folder is not created on demand; it has to exist before the first write.
    FolderPrivateFiles missing(folder_ / "missing");
    EXPECT_FALSE(missing.write("infoprofil.json", "x"));
    EXPECT_EQ(missing.read("infoprofil.json"), std::nullopt);
    EXPECT_FALSE(missing.exists("infoprofil.json"));
}

// A directory that bears a file's name counts as absent for reading, yet still makes the write
// fail.
TEST_F(FolderPrivateFilesTest, AFolderIsNotAFile) {
    std::filesystem::create_directory(folder_ / "quetes.json");
    EXPECT_FALSE(files_.exists("quetes.json"));
    EXPECT_EQ(files_.read("quetes.json"), std::nullopt);
    EXPECT_FALSE(files_.write("quetes.json", "x"));
}

} // namespace
} // namespace semailles::platform
