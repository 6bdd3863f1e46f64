/*
 * Checks that a client set up once with signerAvecLeProfil looks for its credential in the profile
 * file at each request, by repeating one call with no profile, then an old password, then a
 * credential.
 */
#include "progress/files/jeton_du_profil.h"

#include "platform/headless/fixed_clock.h"
#include "platform/headless/http/scripted_http_client.h"
#include "platform/headless/recording_log.h"
#include "platform/settings/memory_private_files.h"

#include <gtest/gtest.h>

namespace semailles::progress {
namespace {

TEST(JetonDuProfil, OnlyACredentialInTheProfileIsSentAndItIsReadAtEachRequest) {
    platform::MemoryPrivateFiles files;
    platform::RecordingLog log;
    platform::FixedClock clock;
    platform::ScriptedHttpClient http;
    online::BackendClient client(http, "http://x/connectunity/joueur.php");
    signerAvecLeProfil(client, files, log, clock);

    client.lireami("Awa", nullptr); // no profile yet
    online::Joueur j;
    j.pseudo = "Awa";
    j.mdp = "ancien_mdp"; // a password from before credentials is never sent as one
    UtilsSauvegarde(files, log, clock).ecrireJoueur(j);
    client.lireami("Awa", nullptr);
    // This form is sent: "j-" followed by 64 characters. The old password above has neither that
    // prefix nor that length.
    j.mdp = "j-" + std::string(64, 'd');
    UtilsSauvegarde(files, log, clock).ecrireJoueur(j);
    client.lireami("Awa", nullptr);

    ASSERT_EQ(http.posts().size(), 3u);
    EXPECT_EQ(http.posts()[0].body, "methode=lireami&pseudo=Awa");
    // The old password leaves the body identical to the one sent without a profile.
    EXPECT_EQ(http.posts()[1].body, "methode=lireami&pseudo=Awa");
    EXPECT_EQ(http.posts()[2].body, "methode=lireami&pseudo=Awa&jeton=" + j.mdp);
}

} // namespace
} // namespace semailles::progress
