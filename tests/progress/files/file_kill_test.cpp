// A child process rewrites the profile and the quest file in a loop and tells the parent after each
// pair of writes; it is killed with SIGKILL at a random point. Both files must still read, each holding
// a whole version: the last one reported, or the one after it.
#include "platform/headless/fixed_clock.h"
#include "platform/headless/recording_log.h"
#include "platform/settings/folder_private_files.h"
#include "progress/files/utils_sauvegarde.h"
#include "progress/quests/quete_json.h"
#include "tests/platform/settings/test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace semailles::progress {
namespace {

// Version v of both files: big enough that a write takes several system calls.
online::Joueur profilVersion(int v) {
    online::Joueur j;
    j.pseudo = std::string("v").append(std::to_string(v)); // GCC 12 -O3 warns falsely on "v" + std::string
    j.listeAmi = std::string(3000 + v % 50, 'a');
    j.victoire = v;
    return j;
}

std::vector<Quete> quetesVersion(int v) {
    std::vector<Quete> liste(kNombreDeQuetes);
    for (std::size_t i = 0; i < liste.size(); ++i) {
        liste[i].id = static_cast<int>(i);
        liste[i].cleTexte = "game.quete.description" + std::to_string(i);
        liste[i].nbFait = v;
    }
    return liste;
}

[[noreturn]] void writeForever(const std::filesystem::path& folder, int report) {
    platform::FolderPrivateFiles files(folder);
    platform::RecordingLog log;
    platform::FixedClock clock;
    UtilsSauvegarde sauvegarde(files, log, clock);
    for (int v = 1;; ++v) {
        if (!sauvegarde.ecrireJoueur(profilVersion(v)) ||
            !sauvegarde.ecrireEnClair(toJson(quetesVersion(v)), UtilsSauvegarde::cheminSauvegardeQuetes))
            ::_exit(3);
        if (::write(report, &v, sizeof v) != sizeof v) ::_exit(4);
    }
}

TEST(SaveFilesUnderKill, EitherVersionSurvivesWhole) {
    std::mt19937 random(std::random_device{}());
    for (int round = 0; round < 5; ++round) {
        platform::testing::TempFolder folder;
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            writeForever(folder.path(), pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        const int killAfter = 1 + static_cast<int>(random() % 40);
        int reported = 0;
        while (reported < killAfter)
            ASSERT_EQ(::read(pipeEnds[0], &reported, sizeof reported), sizeof reported);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        // Reports the child wrote before it died.
        for (int more = 0; ::read(pipeEnds[0], &more, sizeof more) == sizeof more;)
            reported = more;
        ::close(pipeEnds[0]);

        platform::FolderPrivateFiles files(folder.path());
        platform::RecordingLog log;
        platform::FixedClock clock;
        UtilsSauvegarde sauvegarde(files, log, clock);
        const auto profil = sauvegarde.ReadJoueur(UtilsSauvegarde::cheminsauvegardeprofil);
        ASSERT_TRUE(profil);
        const int versionProfil = profil->victoire;
        EXPECT_TRUE(versionProfil == reported || versionProfil == reported + 1)
            << versionProfil << " " << reported;
        EXPECT_EQ(*profil, profilVersion(versionProfil));
        const auto quetes =
            sauvegarde.lireEnClair(UtilsSauvegarde::cheminSauvegardeQuetes,
                                   [](std::string_view t) { return quetesDuFichier(t).has_value(); });
        ASSERT_TRUE(quetes);
        const int versionQuetes = quetesDuFichier(*quetes)->front().nbFait;
        EXPECT_TRUE(versionQuetes == versionProfil || versionQuetes + 1 == versionProfil);
        EXPECT_EQ(*quetesDuFichier(*quetes), quetesVersion(versionQuetes));
        EXPECT_TRUE(log.lines.empty());
    }
}

} // namespace
} // namespace semailles::progress
