// Two players of opposite teams, two fully wired game instances with their own data, the real backend and
// the real room server on loopback, driven by presses: an attack on a zone, its alert delivered through the
// game's push delivery to the other team's subscriber, the defence, and what each ending gives the zone.
// Each engine runs on virtual time; the sockets are real.
#include "board/hole_names.h"
#include "frontend/map/info_zone.h"
#include "frontend/map/map_names.h"
#include "frontend/menus/scene_names.h"
#include "match/config/map_match.h"
#include "match/config/match_config.h"
#include "match/seams/online_match.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "progress/settings_keys.h"
#include "tests/server/backend/in_process_backend.h"
#include "tests/server/rooms/booking_servers.h"
#include "tests/server/rooms/server_fixture.h"
#include "wired_instance.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace semailles::app {
namespace {

using namespace platform;
using board::Side;
namespace keys = progress::keys;
namespace carte = frontend::carte;

constexpr int kZone = 4; // Gué de Kisoko: blue's border zone, open to a red attack from the start
// Virtual seconds given to what waits only on the sockets: enough real time for a loaded machine too.
constexpr double kReseau = 60;

struct Joueur : testing::Instance {
    using Instance::Instance;
    const online::ZoneRecord& zone(int n) {
        return engine().findIncludingInactive(carte::drapeau(n))->getComponent<frontend::InfoZone>()->etat;
    }
    // One of its own holes that can be played, as the rules allow.
    std::string trouJouable(Side side, bool dernier) {
        std::string trou;
        for (int s = 0; s < board::kHoles; ++s)
            if (board::isPlayable(board().half(side), board::holeAtScan(s))) {
                trou = board::holeName(side, board::holeAtScan(s)) + "V";
                if (!dernier) break;
            }
        return trou;
    }
};

struct MapAttackSockets : ::testing::Test {
    backend::testing::TestStore store;
    backend::testing::InProcessBackend backend{store, rooms_test::backendThatBooks()};
    // Every hello is proven by the backend above, and every match reported to it, as in a deployment.
    rooms_test::ServerFixture server{rooms_test::roomsThatReport(), "http://127.0.0.1:" + std::to_string(backend.port())};
    std::string urlJoueur = backend.url();
    Joueur attaquant{server.url(), urlJoueur, "Awa"}, defenseur{server.url(), urlJoueur, "Kofi"};
    // Each side touches its first playable hole, but this one its last: with this play it wins.
    Side joueSonDernierTrou = Side::Humain;

    void SetUp() override {
        for (Joueur* j : {&attaquant, &defenseur}) {
            j->settings().setString(keys::hommage, "done");
            j->settings().setString(keys::IsPersonnageBrief, "ok");
        }
        // The defender's device gets its push ids from the start scene, and its account carries them.
        ASSERT_TRUE(defenseur.driver->loadScene(frontend::kSceneLaunch));
        ASSERT_TRUE(seul(
            defenseur,
            [&] {
                return defenseur.settings().hasKey(keys::pushTokenOneSignalJoueur) &&
                       defenseur.scene() == frontend::kSceneMainMenu;
            },
            kReseau));
        attaquant.donnerProfil(testing::creerCompte(urlJoueur, attaquant.pseudo));
        defenseur.donnerProfil(testing::creerCompte(
            urlJoueur, defenseur.pseudo,
            online::requests::PushFields{defenseur.settings().getString(keys::idOneSignalJoueur),
                                         defenseur.settings().getString(keys::pushTokenOneSignalJoueur)}));
        // The first player to open the map is red, the second blue.
        ASSERT_NO_FATAL_FAILURE(ouvrirCarte(attaquant));
        ASSERT_NO_FATAL_FAILURE(ouvrirCarte(defenseur));
        ASSERT_EQ(attaquant.settings().getString(keys::blason), "Rouge");
        ASSERT_EQ(defenseur.settings().getString(keys::blason), "Bleu");
    }

    // One device's time moves on, with a moment of real time for its sockets.
    bool seul(Joueur& j, const std::function<bool()>& condition, double timeout) {
        for (double t = 0; t < timeout; t += 0.05) {
            if (condition()) return true;
            j.driver->advance(0.05);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return condition();
    }
    // Both devices' time moves on together.
    bool ensemble(const std::function<bool()>& condition, double timeout) {
        for (double t = 0; t < timeout; t += 0.05) {
            if (condition()) return true;
            attaquant.driver->advance(0.05);
            defenseur.driver->advance(0.05);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return condition();
    }
    // Opens the map and waits until the zones are in and can be launched.
    void ouvrirCarte(Joueur& j) {
        ASSERT_TRUE(j.driver->loadScene(frontend::kSceneMap));
        ASSERT_TRUE(seul(
            j, [&] { return j.driver->interactable(carte::drapeau(kZone)); }, kReseau))
            << j.pseudo;
    }
    // Once the backend has booked the attack's match, which the room reports as it ends: in real time,
    // as it waits on the sockets alone.
    std::optional<std::string> gagnantReserve() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < until) {
            for (Joueur* j : {&attaquant, &defenseur})
                if (auto account = backend.store().findAccount(j->pseudo); account && account->booked.victoire == 1)
                    return j->pseudo;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return std::nullopt;
    }
    // The zone as the backend holds it, on this device's map opened again once the increments are in.
    int victoiresSurLaZone(Joueur& j) {
        ouvrirCarte(j);
        return j.zone(kZone).scorerouge + j.zone(kZone).scorebleu;
    }

    void abonnerDefenseur() {
        ASSERT_EQ(defenseur.driver->press(carte::drapeau(kZone)), PressResult::Pressed);
        ASSERT_EQ(defenseur.driver->press(carte::BtnAbonner), PressResult::Pressed);
        ASSERT_TRUE(seul(
            defenseur, [&] { return defenseur.driver->visible(carte::notifVerte(kZone)); }, kReseau));
        ASSERT_EQ(defenseur.driver->press(carte::BtnFermerZone), PressResult::Pressed);
    }
    void attaquer(const char* type) {
        ASSERT_EQ(attaquant.driver->press(carte::drapeau(kZone)), PressResult::Pressed);
        ASSERT_EQ(attaquant.driver->press(carte::BtnActionZone), PressResult::Pressed);
        ASSERT_EQ(attaquant.driver->press(type), PressResult::Pressed);
        ASSERT_TRUE(seul(
            attaquant,
            [&] { return attaquant.scene() == frontend::kSceneJeu && attaquant.engine().rooms().room(); },
            kReseau));
        EXPECT_EQ(attaquant.engine().rooms().room()->name, std::to_string(kZone) + attaquant.pseudo);
    }
    // The alert comes through the game's push delivery; the defender opens it. The attacker's device, which
    // sends it, runs on too.
    void ouvrirAlerte() {
        ASSERT_TRUE(ensemble([&] { return defenseur.driver->visible("Notification"); }, kReseau));
        EXPECT_EQ(defenseur.driver->text("NotificationText"),
                  "Awa is attacking an area you're defending. Be the first to confront him");
        ASSERT_EQ(defenseur.driver->press("Notification"), PressResult::Pressed);
    }
    // Both devices in the attack room, the search panels gone, the first turn drawn.
    void defendre() {
        ASSERT_TRUE(ensemble(
            [&] {
                return defenseur.scene() == frontend::kSceneJeu && attaquant.libre() && defenseur.libre() &&
                       attaquant.engine().rooms().room()->players.size() == 2 &&
                       !attaquant.driver->visible("PanelRechercheJoueur");
            },
            kReseau));
        ensemble([] { return false; }, 8);
    }
    // The side to move touches a playable hole; both boards agree after every move.
    void jouerUnCoup(int coup) {
        ASSERT_TRUE(ensemble(
            [&] {
                return (attaquant.fini() && defenseur.fini()) ||
                       (attaquant.libre() && defenseur.libre() &&
                        attaquant.board().isToMove(Side::Humain) == defenseur.board().isToMove(Side::Humain));
            },
            120));
        if (attaquant.fini() && defenseur.fini()) return;
        const Side side = attaquant.board().isToMove(Side::Humain) ? Side::Humain : Side::Bot;
        Joueur& joueur = side == Side::Humain ? attaquant : defenseur;
        ASSERT_EQ(joueur.driver->press(joueur.trouJouable(side, side == joueSonDernierTrou)),
                  PressResult::Pressed);
        ASSERT_TRUE(ensemble(
            [&] {
                return (attaquant.fini() && defenseur.fini()) ||
                       (attaquant.board().isToMove(board::other(side)) &&
                        defenseur.board().isToMove(board::other(side)));
            },
            120));
        EXPECT_EQ(attaquant.board().half(Side::Humain), defenseur.board().half(Side::Humain)) << coup;
        EXPECT_EQ(attaquant.board().half(Side::Bot), defenseur.board().half(Side::Bot)) << coup;
    }
};

// Who wins the defended zone: the attacker, or the defender, whose victory counts as an Eclair's.
struct Issue {
    const char* nom;
    bool defenseurGagne;
};

class ZoneDefendue : public MapAttackSockets, public ::testing::WithParamInterface<Issue> {};

TEST_P(ZoneDefendue, TheSubscriberDefendsTheAttackedZoneAndTheWinnersIncrementReachesBothMaps) {
    joueSonDernierTrou = GetParam().defenseurGagne ? Side::Bot : Side::Humain;
    ASSERT_NO_FATAL_FAILURE(abonnerDefenseur());
    attaquant.settings().setInt(keys::nbGold, 10);
    attaquant.settings().setInt(keys::kpa, 1);
    ASSERT_NO_FATAL_FAILURE(attaquer(carte::BtnEclair));
    EXPECT_EQ(attaquant.settings().getInt(keys::nbGold), 0);
    EXPECT_EQ(attaquant.settings().getInt(keys::kpa), 0);
    ASSERT_NO_FATAL_FAILURE(ouvrirAlerte());
    ASSERT_NO_FATAL_FAILURE(defendre());
    EXPECT_EQ(defenseur.engine().state<match::MatchConfig>().match, match::MatchSpec::mapDefence(kZone));
    EXPECT_EQ(attaquant.engine().state<match::MatchConfig>().match.kind, match::MatchSpec::Kind::MapAttack);

    for (int coup = 0; coup < 300 && !(attaquant.fini() && defenseur.fini()); ++coup)
        ASSERT_NO_FATAL_FAILURE(jouerUnCoup(coup));
    ASSERT_TRUE(attaquant.fini() && defenseur.fini());
    EXPECT_EQ(defenseur.engine().state<match::MatchConfig>().modeChoisi,
              attaquant.engine().state<match::MatchConfig>().modeChoisi)
        << "the defender played the attack's variant";
    // The room that refereed the match booked it; neither device claims anything for the zone.
    const auto gagnant = gagnantReserve();
    ASSERT_TRUE(gagnant) << "no match booked";
    const bool attaquantGagne = *gagnant == attaquant.pseudo;
    ASSERT_EQ(attaquantGagne, !GetParam().defenseurGagne) << "the play chosen for this ending";
    for (Joueur* j : {&attaquant, &defenseur}) {
        EXPECT_FALSE(j->settings().hasKey(keys::scoreMapZone)) << j->pseudo;
        EXPECT_EQ(j->settings().getInt(keys::nombreVictoire), 0) << j->pseudo;
    }

    // A zone is played again only by paying for another attack: both go straight back to the map.
    ASSERT_TRUE(ensemble([&] { return defenseur.scene() == frontend::kSceneMap; }, 30));
    ASSERT_TRUE(ensemble([&] { return attaquant.scene() == frontend::kSceneMap; }, 30));
    // The victory with the Eclair's bonus is on the zone; both maps, opened again, show it.
    EXPECT_EQ(victoiresSurLaZone(attaquant), 1 + 5);
    EXPECT_EQ(victoiresSurLaZone(defenseur), 1 + 5);
    EXPECT_EQ(attaquantGagne ? attaquant.zone(kZone).scorerouge : defenseur.zone(kZone).scorebleu, 6);
}

INSTANTIATE_TEST_SUITE_P(Issues, ZoneDefendue,
                         ::testing::Values(Issue{"AttackerWins", false}, Issue{"DefenderWins", true}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(MapAttackSockets, TheDefenderLeavingGivesTheAttackerTheEclairsBonusWhateverWasBought) {
    ASSERT_NO_FATAL_FAILURE(abonnerDefenseur());
    attaquant.settings().setInt(keys::nbGold, 5);
    attaquant.settings().setInt(keys::kpa, 2);
    ASSERT_NO_FATAL_FAILURE(attaquer(carte::BtnFleche));
    ASSERT_NO_FATAL_FAILURE(ouvrirAlerte());
    ASSERT_NO_FATAL_FAILURE(defendre());
    for (int coup = 0; coup < 2; ++coup)
        ASSERT_NO_FATAL_FAILURE(jouerUnCoup(coup));
    ASSERT_EQ(defenseur.driver->press("BoutonPause"), PressResult::Pressed);
    ASSERT_EQ(defenseur.driver->press("BoutonExit"), PressResult::Pressed);
    ASSERT_EQ(defenseur.driver->press("BoutonOuiExit"), PressResult::Pressed);
    // The room books the match the defender left as the attacker's, with a lightning's bonus.
    EXPECT_EQ(gagnantReserve(), attaquant.pseudo);
    ASSERT_TRUE(ensemble([&] { return attaquant.engine().state<match::MapMatch>().attaqueDuScore ==
                                      match::typeAttque::Eclair; }, kReseau));
    // The opponent-left notice, then back to the map.
    ASSERT_TRUE(seul(
        attaquant, [&] { return attaquant.scene() == frontend::kSceneMap; }, 15));
    EXPECT_FALSE(attaquant.settings().hasKey(keys::scoreMapZone));
    EXPECT_EQ(victoiresSurLaZone(attaquant), 1 + 5);
    EXPECT_EQ(attaquant.zone(kZone).scorerouge, 6);
    ASSERT_TRUE(seul(
        defenseur, [&] { return defenseur.scene() == frontend::kSceneMap; }, 30));
    EXPECT_EQ(victoiresSurLaZone(defenseur), 6);
    EXPECT_FALSE(defenseur.settings().hasKey(keys::scoreMapZone)) << "the one who left won nothing";
}

TEST_F(MapAttackSockets, NoDefenderWithin120SecondsMeansTheComputerAndALateAlertIsIgnored) {
    ASSERT_NO_FATAL_FAILURE(abonnerDefenseur());
    attaquant.settings().setInt(keys::nbGold, 30);
    attaquant.settings().setInt(keys::kpa, 1);
    ASSERT_NO_FATAL_FAILURE(attaquer(carte::BtnMeteore));
    // The defender's device is away meanwhile: its time stands still.
    ASSERT_TRUE(seul(
        attaquant, [&] { return attaquant.driver->visible("PanelRechercheJoueur"); }, 5));
    const auto& config = attaquant.engine().state<match::MatchConfig>();
    ASSERT_TRUE(seul(
        attaquant, [&] { return !config.isOnline() && attaquant.driver->visible("TrouH00"); }, 130));
    EXPECT_TRUE(config.isModeMap() && config.isSinglePlayer());
    EXPECT_EQ(attaquant.engine().rooms().room(), nullptr) << "the attack room is left";

    // The alert reaches the defender after the room is gone: opening it leads nowhere.
    ASSERT_NO_FATAL_FAILURE(ouvrirAlerte());
    seul(
        defenseur, [] { return false; }, 5);
    EXPECT_EQ(defenseur.scene(), frontend::kSceneMap);
    EXPECT_FALSE(defenseur.settings().hasKey(keys::modeNotification));
    EXPECT_FALSE(defenseur.engine().state<match::MatchConfig>().isOnline());
}

} // namespace
} // namespace semailles::app
