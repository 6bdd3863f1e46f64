// Which secret the game sends with its hello to the room service, for each name a screen connects with.
#include "app/game/rooms_proof.h"

#include "online/joueur.h"
#include "platform/games/backend_games_service.h"
#include "platform/headless/fixed_clock.h"
#include "platform/headless/recording_log.h"
#include "platform/settings/memory_private_files.h"
#include "platform/settings/memory_settings_store.h"
#include "progress/files/utils_sauvegarde.h"
#include "progress/settings_keys.h"

#include <gtest/gtest.h>

#include <functional>

namespace semailles::app {
namespace {

namespace keys = progress::keys;

// Everything a proof can be drawn from, kept in memory. A new one holds no name and no secret, so
// each case starts empty and adds only what it needs.
struct Device {
    platform::MemorySettingsStore settings;
    platform::MemoryPrivateFiles files;
    platform::RecordingLog log;
    platform::FixedClock clock;

    // An empty token leaves the token file unwritten, which gives a games name without its secret.
    void gamesName(const std::string& name, const std::string& token) {
        settings.setString(keys::pseudoJoueurFromGoogle, name);
        if (!token.empty()) files.write(platform::BackendGamesService::kTokenFile, token);
    }
    // The credential goes in the password's place, so the same call makes a profile with a
    // credential or one still holding a typed password.
    void profile(const std::string& pseudo, const std::string& mdp) {
        progress::UtilsSauvegarde sauvegarde(files, log, clock);
        sauvegarde.ecrireJoueur(online::construireJoueur(settings, pseudo, mdp, "", 0, 0, "", 0, 0));
    }
    // The id may be empty. A plain comparison would then match an empty user name and send the
    // push token, which the last case of the table rules out.
    void push(const std::string& id, const std::string& token) {
        settings.setString(keys::idOneSignalJoueur, id);
        settings.setString(keys::pushTokenOneSignalJoueur, token);
    }
    std::string proof(const std::string& userId) {
        return roomsProofSource(settings, files, log, clock)(userId);
    }
};

// The name asked for selects the secret. When one name is both the profile's and the games name,
// the profile's credential comes first, and the games token serves if the profile holds only a
// typed password.
TEST(RoomsProof, EachNameIsProvedByTheSecretHeldForIt) {
    // Each secret repeats its own digit, so a mix-up between two of them shows in the failed
    // comparison.
    const std::string jeton = "j-" + std::string(64, '1'), jetonJeux = std::string(64, '2'),
                      pushToken = "t-" + std::string(64, '3');
    // holds fills the device, userId is the name given to the source, and proof is the secret
    // expected back, with an empty string for none.
    struct Case {
        const char* what;
        std::function<void(Device&)> holds;
        std::string userId, proof;
    } cases[] = {
        {"the games name: its token", [&](Device& d) { d.gamesName("awa.jeux", jetonJeux); }, "awa.jeux",
         jetonJeux},
        {"the profile's name: its credential",
         [&](Device& d) {
             // Two different names are held at once, so a source that preferred one secret
             // whatever the name would fail here or in the first case.
             d.gamesName("awa.jeux", jetonJeux);
             d.profile("Awa", jeton);
         },
         "Awa", jeton},
        {"a games name that is also the profile's: the credential, which proves an account with a password",
         [&](Device& d) {
             d.gamesName("Awa", jetonJeux);
             d.profile("Awa", jeton);
         },
         "Awa", jeton},
        {"the profile's name still holding a typed password, also the games name: the token",
         [&](Device& d) {
             d.gamesName("Awa", jetonJeux);
             d.profile("Awa", "mdp_1");
         },
         "Awa", jetonJeux},
        {"a profile still holding a typed password proves nothing",
         [&](Device& d) { d.profile("Awa", "mdp_1"); }, "Awa", ""},
        {"the push id: its push token",
         [&](Device& d) {
             d.profile("Awa", jeton);
             d.push("p-42", pushToken);
         },
         "p-42", pushToken},
        {"a name the player does not hold: nothing",
         [&](Device& d) {
             // All three kinds of secret are present, and still none may go out under a name that
             // is not held.
             d.gamesName("Awa", jetonJeux);
             d.profile("Awa", jeton);
             d.push("p-42", pushToken);
         },
         "Kofi", ""},
        {"no name: nothing", [&](Device& d) { d.push("", pushToken); }, "", ""},
    };
    for (const Case& c : cases) {
        Device device;
        c.holds(device);
        EXPECT_EQ(device.proof(c.userId), c.proof) << c.what;
    }
}

// The source reads the device's data at each hello: a secret got after the client was made is sent.
TEST(RoomsProof, TheSecretIsReadAtEachHello) {
    // The same source is asked twice, with the profile written in between. One that read the
    // secret when made, or remembered its first empty answer, would fail the second check.
    Device device;
    auto source = roomsProofSource(device.settings, device.files, device.log, device.clock);
    EXPECT_EQ(source("Awa"), "");
    device.profile("Awa", "j-" + std::string(64, '1'));
    EXPECT_EQ(source("Awa"), "j-" + std::string(64, '1'));
}

} // namespace
} // namespace semailles::app
