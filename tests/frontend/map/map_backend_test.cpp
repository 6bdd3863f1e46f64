// The map against the real backend on loopback, on its SQLite store: a new player's team, a won zone's
// increment and the zone's new state when the map opens again, a subscription kept by the backend.
#include "in_process_backend.h"
#include "map_fixture.h"

#include "online/joueur.h"
#include "platform/http/curl_http_client.h"
#include "progress/files/utils_sauvegarde.h"

#include <chrono>
#include <thread>

namespace semailles::frontend::testing {
namespace {

using platform::PressResult;

class MapAgainstTheBackend : public ::testing::Test {
  protected:
    backend::testing::TestStore where;
    backend::testing::InProcessBackend server{where};
    platform::CurlHttpClient* http = nullptr;
    platform::HeadlessDriver driver{avecHttp(http)};

    void SetUp() override { preparerCarte(driver.engine(), server.url()); }

    // An account made on the backend, kept in this device's profile as the game keeps it: its credential in
    // place of the password. The zone and subscription operations prove their sender with it.
    void ouvrirCompte(const std::string& pseudo, std::optional<online::requests::PushFields> push) {
        platform::CurlHttpClient autre;
        online::BackendClient creation(autre, server.url());
        std::optional<online::Answer<std::string>> reponse;
        creation.creer(pseudo, "joueur@exemple.fr", "mdp_1", "Senegal", push,
                       [&](online::Answer<std::string> a) { reponse = std::move(a); });
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!reponse && std::chrono::steady_clock::now() < limite) {
            autre.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(reponse && reponse->ok());
        online::Joueur joueur;
        joueur.pseudo = pseudo;
        joueur.mdp = online::readIssuedJeton(reponse->value());
        ASSERT_FALSE(joueur.mdp.empty());
        ASSERT_TRUE(
            progress::UtilsSauvegarde(driver.files(), driver.log(), driver.clock()).ecrireJoueur(joueur));
    }

    platform::SettingsStore& settings() { return driver.engine().settings(); }

    // Runs frames while real answers come in over the socket, for at most ten seconds of real time.
    bool attendre(const std::function<bool()>& condition) {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > limite) return false;
            driver.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Opens the map and waits until every request it made has been answered.
    void ouvrir() {
        ASSERT_TRUE(driver.loadScene(kSceneCarte));
        ASSERT_TRUE(attendre([&] { return !http->awaitingAnswers(); }));
        driver.frames(2);
    }
    InfoZone& zone(int n) {
        return *driver.engine().findIncludingInactive(carte::drapeau(n))->getComponent<InfoZone>();
    }
};

TEST_F(MapAgainstTheBackend, AWonZoneChangesHandsWhenTheMapOpensAgain) {
    ouvrirCompte("Awa", std::nullopt);
    ouvrir();
    EXPECT_EQ(settings().getString(keys::blason), "Rouge") << "the first player is red";
    ASSERT_TRUE(driver.interactable(carte::drapeau(4)));
    EXPECT_EQ(zone(4).royaumeActuelle, "Bleu");
    EXPECT_STREQ(zone(4).cleAction, "game.map.attaquer");

    // The match end kept 19 victories on the blue border zone; a Fleche adds 1: its whole strength of 20.
    settings().setInt(keys::scoreMapZone, 19);
    settings().setInt(keys::numZoneEnCours, 4);
    ouvrir();
    ouvrir();
    EXPECT_EQ(zone(4).royaumeActuelle, "Rouge");
    EXPECT_EQ(zone(4).etat.scorerouge, 20);
    EXPECT_STREQ(zone(4).cleAction, "game.map.defendre");
    EXPECT_EQ(
        driver.engine().findIncludingInactive(carte::drapeau(4))->getComponent<platform::Image>()->sprite,
        "map/flagrouge");
    EXPECT_TRUE(driver.visible(carte::flamme(4))) << "a fresh conquest is fragile";
    EXPECT_EQ(settings().getString(keys::zoneCelebration("Gué de Kisoko", 4)), "true");
    // The blue zone behind it is now on the front.
    EXPECT_TRUE(zone(5).etat.isactiver);
}

TEST_F(MapAgainstTheBackend, AnUnprovenSenderMovesNoZone) {
    ouvrir(); // no account on this device: nothing proves who sends the victories
    settings().setInt(keys::scoreMapZone, 19);
    settings().setInt(keys::numZoneEnCours, 4);
    ouvrir();
    ouvrir();
    EXPECT_EQ(zone(4).royaumeActuelle, "Bleu");
    EXPECT_EQ(zone(4).etat.scorerouge, 0);
    // The refused victories are kept, and count once the player has an account.
    EXPECT_EQ(settings().getInt(keys::scoreMapZone), 19);
    ouvrirCompte("Awa", std::nullopt);
    ouvrir();
    ouvrir();
    EXPECT_EQ(zone(4).etat.scorerouge, 20);
    EXPECT_FALSE(settings().hasKey(keys::scoreMapZone));
    ouvrir();
    EXPECT_EQ(zone(4).etat.scorerouge, 20) << "sent once";
}

TEST_F(MapAgainstTheBackend, ASubscriptionIsKeptByTheBackend) {
    settings().setString(keys::idOneSignalJoueur, "push-id-1");
    ouvrirCompte("Kofi", online::requests::PushFields{"push-id-1", "jeton-push"});
    ouvrir();
    ASSERT_EQ(driver.press(carte::drapeau(11)), PressResult::Pressed);
    ASSERT_EQ(driver.press(carte::BtnAbonner), PressResult::Pressed);
    ASSERT_TRUE(attendre([&] { return !http->awaitingAnswers(); }));
    driver.frames(2);
    EXPECT_TRUE(driver.visible(carte::notifVerte(11)));
    ouvrir();
    EXPECT_TRUE(driver.visible(carte::notifVerte(11)));
    EXPECT_FALSE(driver.visible(carte::notifVerte(12)));
}

} // namespace
} // namespace semailles::frontend::testing
