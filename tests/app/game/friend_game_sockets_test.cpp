// Two game instances, wired as the game ships and each with its own data, against the real backend in
// process and semailles-rooms' server on loopback. Driven by presses and typing only: both make their
// accounts on the account screen, become friends, see each other online, one invites the other, who
// opens the notification and joins the friend room, and both play the first moves of the match.
#include "board/hole_names.h"
#include "platform/engine/engine.h"
#include "platform/engine/pointer_dispatch.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/selectable.h"
#include "platform/headless/headless_driver.h"
#include "progress/settings_keys.h"
#include "tests/app/game/two_engines.h"
#include "tests/app/game/wired_instance.h"
#include "tests/server/backend/in_process_backend.h"
#include "tests/server/rooms/server_fixture.h"

#include <gtest/gtest.h>

#include <chrono>

namespace semailles::app {
namespace {

using namespace platform;
using board::Side;
namespace keys = progress::keys;

using Joueur = testing::Instance;

// The control is shown and the first under a finger on it: no loading screen or panel over it.
bool accessible(Joueur& j, const std::string& name) {
    GameObject* object = j.driver->find(name);
    auto* control = object ? object->getComponent<Selectable>() : nullptr;
    return control && control->interactable &&
           selectableAt(raycast(j.engine(), object->worldPosition())) == control;
}

Color couleur(Joueur& j, const char* name) {
    return j.driver->find(name)->getComponent<Image>()->color;
}

struct FriendGameSockets : ::testing::Test {
    backend::testing::TestStore store;
    backend::testing::InProcessBackend backend{store};
    // Every hello is proven by the backend above, as in a deployment.
    rooms_test::ServerFixture server{{}, "http://127.0.0.1:" + std::to_string(backend.port())};
    Joueur awa{server.url(), backend.url(), "Awa"}, kofi{server.url(), backend.url(), "Kofi"};

    void SetUp() override {
        // No games-service name: these players make their accounts on the account screen.
        for (Joueur* j : {&awa, &kofi})
            j->settings().deleteKey(keys::pseudoJoueurFromGoogle);
        // Awa, who invites, bought friend play in the shop; Kofi joins her for free.
        awa.settings().setString(keys::JepeuxJouerAvecUnAmi, "true");
    }

    // The backend and the room service answer in real time: under load the virtual seconds of a wait
    // may pass before they do, so a wait goes on for some real time too.
    bool ensemble(const std::function<bool()>& condition, double timeout) {
        const auto auPlusTot = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            // A millisecond a step: the friend's invitation must come well within the creator's 120 s
            // wait for an opponent, even when the sockets are slow.
            if (testing::ensemble(*awa.driver, *kofi.driver, condition, timeout,
                                  std::chrono::milliseconds(1)))
                return true;
        } while (std::chrono::steady_clock::now() < auPlusTot);
        return false;
    }
    void attendre(double secondes) {
        testing::ensemble(
            *awa.driver, *kofi.driver, [] { return false; }, secondes);
    }
    void appuyer(Joueur& j, const std::string& name) {
        ASSERT_TRUE(ensemble([&] { return accessible(j, name); }, 5)) << name;
        ASSERT_EQ(j.driver->press(name), PressResult::Pressed) << name;
    }
    void saisir(Joueur& j, const std::string& field, const std::string& text) {
        ASSERT_NO_FATAL_FAILURE(appuyer(j, field));
        j.driver->type(text);
    }
    // The mode menu's friend game, no account yet: the error panel leads to the account screen.
    void creerCompte(Joueur& j, const std::string& pseudo) {
        ASSERT_TRUE(j.driver->loadScene("Niveau"));
        for (const char* b : {"BtnOnline", "BtnAmi"})
            ASSERT_NO_FATAL_FAILURE(appuyer(j, b));
        ASSERT_TRUE(ensemble([&] { return j.driver->visible("PanelErreur"); }, 10)) << pseudo;
        ASSERT_NO_FATAL_FAILURE(appuyer(j, "BtnCompte"));
        ASSERT_TRUE(ensemble([&] { return j.scene() == "Compte"; }, 5));
        ASSERT_NO_FATAL_FAILURE(appuyer(j, "ButtonNewCompte"));
        ASSERT_NO_FATAL_FAILURE(saisir(j, "PseudoNewAccountText", pseudo));
        ASSERT_NO_FATAL_FAILURE(saisir(j, "PasswordText", "mdp_" + pseudo));
        ASSERT_NO_FATAL_FAILURE(saisir(j, "EmailText", pseudo + "@exemple.fr"));
        ASSERT_NO_FATAL_FAILURE(appuyer(j, "ButtonPays"));
        ASSERT_NO_FATAL_FAILURE(appuyer(j, "Ghana"));
        ASSERT_NO_FATAL_FAILURE(appuyer(j, "ButtonSubmit"));
        ASSERT_TRUE(ensemble([&] { return j.scene() == "Instruction"; }, 10)) << pseudo;
        ASSERT_NO_FATAL_FAILURE(appuyer(j, "ButtonIgotIt"));
        ASSERT_TRUE(ensemble([&] { return j.scene() == "ListeAmis"; }, 5));
    }
    void ajouter(Joueur& j, const std::string& ami) {
        ASSERT_NO_FATAL_FAILURE(saisir(j, "NomAmi", ami));
        ASSERT_NO_FATAL_FAILURE(appuyer(j, "ButtonAjouter"));
        ASSERT_TRUE(ensemble([&] { return j.driver->text("Ami0Nom") == ami; }, 10)) << ami;
    }
};

TEST_F(FriendGameSockets, FriendsInviteJoinAndPlayTheSameBoard) {
    // The start scene asks the push service for this device's ids, then goes on to the main menu (the
    // first launch's screens were seen before).
    for (Joueur* j : {&awa, &kofi}) {
        j->settings().setString(keys::hommage, "done");
        ASSERT_TRUE(j->driver->loadScene("Lancement"));
    }
    ASSERT_TRUE(ensemble(
        [&] {
            for (Joueur* j : {&awa, &kofi})
                if (!j->settings().hasKey(keys::idOneSignalJoueur) || j->scene() != "Main Menu") return false;
            return true;
        },
        10));
    ASSERT_NO_FATAL_FAILURE(creerCompte(awa, "Awa"));
    ASSERT_NO_FATAL_FAILURE(creerCompte(kofi, "Kofi"));
    ASSERT_NO_FATAL_FAILURE(ajouter(awa, "Kofi"));
    ASSERT_NO_FATAL_FAILURE(ajouter(kofi, "Awa"));
    const Color enLigne{1, 237.0f / 255, 0, 1};
    ASSERT_TRUE(
        ensemble([&] { return couleur(awa, "Ami0") == enLigne && couleur(kofi, "Ami0") == enLigne; }, 10));

    // Awa makes the game: the room named after Kofi, the base layout, Avion; she waits in the match scene.
    ASSERT_NO_FATAL_FAILURE(appuyer(awa, "Ami0Jouer"));
    attendre(2); // the panel slides in
    ASSERT_NO_FATAL_FAILURE(appuyer(awa, "ButtonCreer"));
    attendre(2);
    ASSERT_NO_FATAL_FAILURE(appuyer(awa, "BtnPlanBase"));
    ASSERT_NO_FATAL_FAILURE(appuyer(awa, "BtnAvion"));
    const std::string salle = awa.driver->text("TextNomRoom");
    ASSERT_TRUE(salle.starts_with("Kofi") && salle.size() <= 6) << salle;
    ASSERT_NO_FATAL_FAILURE(appuyer(awa, "ButtonStart"));
    ASSERT_TRUE(ensemble([&] { return awa.scene() == "Jeu"; }, 10));

    // Kofi's game receives the invitation and opens it; the friend screen offers Awa's room.
    const std::string invitation = "Awa challenges you in a game. He's waiting for you.";
    ASSERT_TRUE(ensemble([&] { return kofi.driver->text("Notification") == invitation; }, 30));
    ASSERT_NO_FATAL_FAILURE(appuyer(kofi, "Notification"));
    ASSERT_TRUE(ensemble([&] { return kofi.driver->visible("ButtonRejoindreInvitation"); }, 10));
    EXPECT_EQ(kofi.driver->text("ButtonRejoindreInvitation"), "Join room " + salle);
    ASSERT_NO_FATAL_FAILURE(appuyer(kofi, "ButtonRejoindreInvitation"));
    ASSERT_TRUE(ensemble([&] { return kofi.scene() == "Jeu"; }, 10));
    ASSERT_TRUE(ensemble(
        [&] {
            const CurrentRoom* room = awa.engine().rooms().room();
            return awa.libre() && room && room->players.size() == 2 &&
                   !awa.driver->visible("PanelRechercheJoueur");
        },
        20));
    EXPECT_EQ(kofi.engine().rooms().room()->name, salle);
    attendre(8); // Kofi's game draws who starts

    // The first moves: each side to move touches its first playable hole; both boards stay equal.
    for (int coup = 0; coup < 4; ++coup) {
        ASSERT_TRUE(ensemble(
            [&] {
                return awa.libre() && kofi.libre() &&
                       awa.board().isToMove(Side::Humain) == kofi.board().isToMove(Side::Humain);
            },
            60));
        const Side side = awa.board().isToMove(Side::Humain) ? Side::Humain : Side::Bot;
        Joueur& joueur = side == Side::Humain ? awa : kofi;
        for (int s = 0; s < board::kHoles; ++s)
            if (board::isPlayable(joueur.board().half(side), board::holeAtScan(s))) {
                ASSERT_EQ(joueur.driver->press(board::holeName(side, board::holeAtScan(s)) + "V"),
                          PressResult::Pressed);
                break;
            }
        ASSERT_TRUE(ensemble(
            [&] {
                return awa.board().isToMove(board::other(side)) && kofi.board().isToMove(board::other(side));
            },
            60))
            << coup;
        EXPECT_EQ(awa.board().half(Side::Humain), kofi.board().half(Side::Humain)) << coup;
        EXPECT_EQ(awa.board().half(Side::Bot), kofi.board().half(Side::Bot)) << coup;
    }
}

} // namespace
} // namespace semailles::app
