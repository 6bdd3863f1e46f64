// The encrypted files on a real folder, checked against OpenSSL's own one-shot calls.
#include "platform/headless/fixed_clock.h"
#include "platform/headless/recording_log.h"
#include "platform/settings/folder_private_files.h"
#include "progress/files/save_cipher.h"
#include "progress/files/utils_sauvegarde.h"
#include "tests/platform/settings/test_support.h"
#include "tests/progress/files/independent_cipher.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace semailles::progress {
namespace {

using platform::testing::readBytes;
using platform::testing::writeBytes;

// Each field has its own non-default value, so two swapped or forgotten members would show. The é
// and the + check that text survives both JSON and Base64.
const online::Joueur kJoueur{"zoé", "m_1", "z@x.fr", 3, 1, "ami+amie", "id-7", "tok", 500, 120};

class SaveFiles : public ::testing::Test {
  protected:
    platform::testing::TempFolder folder;
    platform::FolderPrivateFiles files{folder.path()};
    platform::RecordingLog log;
    // The hour, minute and second have one digit each, so the suffix 20261223-090507 also checks
    // the zero padding.
    platform::FixedClock clock{{{2026, 12, 23}, 9, 5, 7}};
    UtilsSauvegarde sauvegarde{files, log, clock};

    std::filesystem::path profile() const { return folder / "infoprofil.json"; }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            found.push_back(entry.path().filename().string());
        // directory_iterator gives entries in no set order, so they are sorted before a test
        // compares them with a fixed list.
        std::sort(found.begin(), found.end());
        return found;
    }
};

TEST_F(SaveFiles, TheProfileIsOneLineOfBase64OfTheCompactJsonInFieldOrder) {
    ASSERT_TRUE(sauvegarde.ecrireJoueur(kJoueur));
    const std::string content = readBytes(profile());
    const std::string json =
        R"({"pseudo":"zoé","mdp":"m_1","adressemail":"z@x.fr","victoire":3,"defaite":1,)"
        R"("listeAmi":"ami+amie","idonesignal":"id-7","pushtoken":"tok","scoreTotal":500,)"
        R"("meilleurScore":120})";
    // The encrypted text can be compared directly because the key and IV are constants: the same
    // JSON gives the same bytes each time.
    EXPECT_EQ(content, testing::fileFor(json));
    EXPECT_EQ(testing::clearOf(content), json);
    // The first line break found is also the last byte, so there is exactly one and it ends the
    // file.
    EXPECT_EQ(content.find('\n'), content.size() - 1);
    EXPECT_EQ(sauvegarde.ReadJoueur("infoprofil.json"), kJoueur);
}

TEST_F(SaveFiles, AFileWithOrWithoutItsLineBreakReadsTheSame) {
    const std::string base64 = testing::fileFor(R"({"pseudo":"p","victoire":2})");
    // fileFor already ends with a line break, so the three contents end with one break, with none,
    // and with a run of mixed breaks.
    for (const std::string& content : {base64, base64.substr(0, base64.size() - 1), base64 + "\r\n\n"}) {
        writeBytes(profile(), content);
        auto joueur = sauvegarde.ReadJoueur("infoprofil.json");
        ASSERT_TRUE(joueur);
        EXPECT_EQ(joueur->pseudo, "p");
        EXPECT_EQ(joueur->victoire, 2);
        // The JSON has no meilleurScore, so a missing member keeps its default and is not taken
        // for damage.
        EXPECT_EQ(joueur->meilleurScore, 0);
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SaveFiles, EncryptAndDecryptAreInverseOnUtf8) {
    // The lengths matter because of the block padding. A text of exactly 16 bytes gets a whole
    // extra block, so it encrypts to 32 bytes, or 44 Base64 characters.
    for (std::string text : {"", "a", "exactly16bytes!!", "[{\"id\":0}]", "ろシé"}) {
        EXPECT_EQ(EncryptString(text), testing::toBase64(*testing::aes(text, true))) << text;
        EXPECT_EQ(DecryptString(EncryptString(text)), text);
    }
}

TEST_F(SaveFiles, EachKindOfDamagedFileIsLoggedKeptAsideAndReadAsAbsent) {
    struct Case {
        const char* what;
        std::string content;
    };
    // The cases go through the layers in reading order: Base64, cipher blocks, padding, UTF-8,
    // JSON, then the shape and types of the members. Each one passes the layers before its own,
    // apart from the empty file at the end. "fifteen bytes.." is 15 bytes, one short of a block.
    const Case cases[] = {
        {"not Base64", "this is not base64!\n"},
        {"a length that is no multiple of four", "QUJD\nQQ\n"},
        {"padding in the middle", "QQ==QUJD\n"},
        {"not a whole block", testing::toBase64("fifteen bytes..") + "\n"},
        {"bad padding", testing::toBase64(std::string(32, 'x')) + "\n"},
        {"not UTF-8", testing::fileFor("{\"pseudo\":\"\xff\xfe\"}")},
        {"not JSON", testing::fileFor("pseudo=zoé")},
        {"not an object", testing::fileFor("[1,2]")},
        {"a member of the wrong type", testing::fileFor(R"({"pseudo":"p","victoire":"trois"})")},
        {"an empty file", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(profile(), c.content);
        // Cleared for each case, so that the count of one line below belongs to this file alone.
        log.lines.clear();
        EXPECT_FALSE(sauvegarde.ReadJoueur("infoprofil.json"));
        // The damaged file is moved, not copied: its name is free again, while its exact bytes are
        // found under the new name.
        EXPECT_FALSE(std::filesystem::exists(profile()));
        const std::string aside = folder / "infoprofil.json.damaged-20261223-090507";
        EXPECT_EQ(readBytes(aside), c.content);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, platform::LogLevel::Error);
        EXPECT_NE(log.lines[0].text.find("infoprofil.json.damaged-20261223-090507"), std::string::npos);
        // The clock does not move, so the next case would want the same name and, finding it
        // taken, get another one.
        std::filesystem::remove(aside);
    }
}

TEST_F(SaveFiles, ASecondDamagedFileDoesNotReplaceTheFirstKeptAside) {
    writeBytes(profile(), "first!");
    EXPECT_FALSE(sauvegarde.ReadJoueur("infoprofil.json"));
    // Damaged within the same second as the first, so the dated name is already in use and the
    // second file gets the ending -2.
    writeBytes(profile(), "second!");
    EXPECT_FALSE(sauvegarde.ReadJoueur("infoprofil.json"));
    EXPECT_EQ(names(), (std::vector<std::string>{"infoprofil.json.damaged-20261223-090507",
                                                 "infoprofil.json.damaged-20261223-090507-2"}));
    EXPECT_EQ(readBytes(folder / "infoprofil.json.damaged-20261223-090507"), "first!");
    // After two damaged files the profile can be written and read as usual; the files kept aside
    // do not get in the way.
    EXPECT_TRUE(sauvegarde.ecrireJoueur(kJoueur));
    EXPECT_EQ(sauvegarde.ReadJoueur("infoprofil.json"), kJoueur);
}

TEST_F(SaveFiles, AMissingFileIsAbsentWithoutAWord) {
    EXPECT_FALSE(sauvegarde.ReadJoueur("infoprofil.json"));
    EXPECT_FALSE(sauvegarde.profilExiste());
    // A missing file is the normal state of a new player, unlike a damaged one: no log line, and
    // nothing created in the folder.
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(names().empty());
}

} // namespace
} // namespace semailles::progress
