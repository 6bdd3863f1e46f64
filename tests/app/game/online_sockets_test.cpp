// Two game instances, wired as the game ships, meet through semailles-rooms' server on loopback, play a
// whole match by touching their holes, then a rematch. Each engine runs on virtual time; the sockets are
// real.
#include "board/hole_names.h"
#include "board/room_protocol.h"
#include "frontend/chat/match_chat.h"
#include "frontend/menus/recherche_en_ligne.h"
#include "match/config/match_config.h"
#include "match/kinds/en_ligne_salle.h"
#include "match/model/match_board.h"
#include "match/turn/partie_state.h"
#include "match/turn/traitements_partages.h"
#include "platform/engine/engine.h"
#include "progress/files/jeton_du_profil.h"
#include "progress/files/utils_sauvegarde.h"
#include "progress/settings_keys.h"
#include "tests/app/game/two_engines.h"
#include "tests/server/backend/in_process_backend.h"
#include "tests/server/rooms/booking_servers.h"
#include "tests/server/rooms/server_fixture.h"
#include "wired_instance.h"

#include <gtest/gtest.h>

#include <thread>

namespace semailles::app {
namespace {

using namespace platform;
using board::Side;
namespace keys = progress::keys;

using testing::creerCompte;
using testing::Instance;

struct OnlineSockets : ::testing::Test {
    backend::testing::TestStore store;
    backend::testing::InProcessBackend backend{store, rooms_test::backendThatBooks()};
    // Every hello is proven by the backend above, and every match reported to it, as in a deployment.
    rooms_test::ServerFixture server{rooms_test::roomsThatReport(), "http://127.0.0.1:" + std::to_string(backend.port())};
    std::string urlJoueur = backend.url();
    Instance rouge{server.url(), urlJoueur, "Rouge"}, bleu{server.url(), urlJoueur, "Bleu"};

    // Both accounts are made on the backend before any test body runs, and what creerCompte
    // returns goes into that instance's profile. Each account name matches the one its instance
    // was built with.
    void SetUp() override {
        rouge.donnerProfil(creerCompte(urlJoueur, "Rouge"));
        bleu.donnerProfil(creerCompte(urlJoueur, "Bleu"));
    }

    // A third instance's time, when one watches, moves on with the players'.
    Instance* spectateur = nullptr;
    bool ensemble(const std::function<bool()>& condition, double timeout) {
        if (!spectateur) return testing::ensemble(*rouge.driver, *bleu.driver, condition, timeout);
        return testing::ensemble(
            *rouge.driver, *bleu.driver,
            [&] {
                spectateur->driver->advance(0.05);
                return condition();
            },
            timeout);
    }
    void chercher(Instance& i) {
        ASSERT_TRUE(i.driver->loadScene("Niveau"));
        for (const char* b : {"BtnOnline", "BtnAleatoire", "BtnPlanBase", "BtnAvion"})
            ASSERT_EQ(i.driver->press(b), PressResult::Pressed) << b;
    }
    // Each side to move touches its first playable hole until the match is over on both, or `jusqua` moves.
    int jouerJusquaLaFin(int jusqua = 300) {
        int coups = 0;
        while (!(rouge.fini() && bleu.fini()) && coups < jusqua) {
            EXPECT_TRUE(ensemble(
                [&] {
                    return (rouge.fini() && bleu.fini()) ||
                           (rouge.libre() && bleu.libre() &&
                            rouge.board().isToMove(Side::Humain) == bleu.board().isToMove(Side::Humain));
                },
                120));
            if (rouge.fini() && bleu.fini()) break;
            const Side side = rouge.board().isToMove(Side::Humain) ? Side::Humain : Side::Bot;
            Instance& joueur = side == Side::Humain ? rouge : bleu;
            for (int s = 0; s < board::kHoles; ++s)
                if (board::isPlayable(joueur.board().half(side), board::holeAtScan(s))) {
                    EXPECT_EQ(joueur.driver->press(board::holeName(side, board::holeAtScan(s)) + "V"),
                              PressResult::Pressed);
                    break;
                }
            ++coups;
            EXPECT_TRUE(ensemble(
                [&] {
                    return (rouge.fini() && bleu.fini()) || (rouge.board().isToMove(board::other(side)) &&
                                                             bleu.board().isToMove(board::other(side)));
                },
                120));
            EXPECT_EQ(rouge.board().half(Side::Humain), bleu.board().half(Side::Humain)) << coups;
            EXPECT_EQ(rouge.board().half(Side::Bot), bleu.board().half(Side::Bot)) << coups;
        }
        return coups;
    }
};

// A third instance watches from the third move: it lays the board the players have, sows each later move as
// they do, ends on their last board, touches nothing and books nothing.
TEST_F(OnlineSockets, AThirdInstanceWatchesFromTheThirdMoveAndBooksNothing) {
    ASSERT_NO_FATAL_FAILURE(chercher(rouge));
    ASSERT_TRUE(ensemble([&] { return rouge.scene() == "Jeu"; }, 20));
    ASSERT_NO_FATAL_FAILURE(chercher(bleu));
    ASSERT_TRUE(ensemble([&] { return bleu.scene() == "Jeu" && rouge.engine().rooms().room() &&
                                      rouge.engine().rooms().room()->players.size() == 2; },
                         20));
    ensemble([] { return false; }, 8); // the blue instance draws who starts
    ASSERT_EQ(jouerJusquaLaFin(3), 3);

    Instance regard{server.url(), urlJoueur, "Regard"};
    regard.donnerProfil(creerCompte(urlJoueur, "Regard"));
    spectateur = &regard;
    auto& rooms = regard.engine().rooms();
    rooms.connect(match::PartieState{}.gameVersion, "Regard", "Regard");
    rooms.watchRoom(rouge.engine().rooms().room()->name);
    ASSERT_TRUE(ensemble([&] { return rooms.watched() != nullptr; }, 10));
    EXPECT_EQ(rooms.watched()->moves.size(), 3u);
    regard.engine().state<match::MatchConfig>().match = match::MatchSpec::watching();
    ASSERT_TRUE(regard.driver->loadScene("Jeu"));
    ASSERT_TRUE(ensemble([&] { return regard.libre() && regard.board().toMove().has_value(); }, 10));
    EXPECT_EQ(regard.board().half(Side::Humain), rouge.board().half(Side::Humain));
    EXPECT_EQ(regard.board().half(Side::Bot), rouge.board().half(Side::Bot));
    ASSERT_TRUE(ensemble([&] { return rouge.engine().rooms().room()->watchers == 1; }, 10));

    // A touch on the watcher's board plays nothing, here or in the room.
    const Side side = *regard.board().toMove();
    for (int s = 0; s < board::kHoles; ++s)
        EXPECT_NE(regard.driver->press(board::holeName(side, board::holeAtScan(s)) + "V"), PressResult::NotFound);
    ensemble([] { return false; }, 3);
    EXPECT_EQ(rooms.watched()->moves.size(), 3u);
    EXPECT_EQ(regard.board().half(side), rouge.board().half(side));

    jouerJusquaLaFin();
    ASSERT_TRUE(rouge.fini() && bleu.fini());
    ASSERT_TRUE(ensemble([&] { return regard.fini() && regard.libre(); }, 60));
    EXPECT_EQ(regard.board().half(Side::Humain), rouge.board().half(Side::Humain));
    EXPECT_EQ(regard.board().half(Side::Bot), rouge.board().half(Side::Bot));
    EXPECT_TRUE(regard.driver->visible("TextFinSpectateur"));
    for (auto key : {keys::nombreVictoire, keys::nombreDefaite})
        EXPECT_FALSE(regard.settings().hasKey(key)) << key;
    // Back: out of the watch, on the friend screen.
    ASSERT_EQ(regard.driver->press("BoutonRetourSpectateur"), PressResult::Pressed);
    ASSERT_TRUE(ensemble([&] { return regard.scene() == "ListeAmis"; }, 10));
    EXPECT_EQ(rooms.watched(), nullptr);
    spectateur = nullptr;
}

TEST_F(OnlineSockets, OnlyOwnersTalkAndAModifiedClientIsHeardByAnOwnerAloneUntilMuted) {
    rouge.settings().setString(keys::chatPaye, "true");
    ASSERT_NO_FATAL_FAILURE(chercher(rouge));
    ASSERT_TRUE(ensemble([&] { return rouge.scene() == "Jeu"; }, 20));
    ASSERT_NO_FATAL_FAILURE(chercher(bleu));
    ASSERT_TRUE(ensemble([&] { return bleu.scene() == "Jeu"; }, 20));
    frontend::MatchChat* red = frontend::chatOnScreen(rouge.engine());
    frontend::MatchChat* blue = frontend::chatOnScreen(bleu.engine());
    ASSERT_TRUE(red && blue);
    using frontend::ChatAccess;
    ASSERT_TRUE(ensemble([&] { return red->access() == ChatAccess::OpponentHasNone; }, 20));
    EXPECT_EQ(blue->access(), ChatAccess::Hidden);
    EXPECT_FALSE(bleu.driver->visible("BtnChat")) << "a player without the chat sees none of it";
    EXPECT_TRUE(rouge.driver->visible("BtnChat"));
    ASSERT_EQ(rouge.driver->press("BtnChat"), PressResult::Pressed);
    EXPECT_EQ(rouge.driver->text("TextChatEtat"), "Your opponent does not have the chat: nobody can write here.");
    EXPECT_NE(rouge.driver->press("BtnChatPhrase1"), PressResult::Pressed);
    EXPECT_STREQ(red->sendPhrase(1)->reason, "the opponent has no chat");
    EXPECT_STREQ(blue->sendText("free talk")->reason, "the chat is not yours");

    // A modified game writes anyway: the room refuses a player who did not say it owns the chat.
    bleu.engine().rooms().sendChatText("I paid nothing");
    ensemble([] { return false; }, 2);
    EXPECT_TRUE(red->shownLines().empty());
    // Saying it owns the chat is all the room can know of a purchase kept on the device: such a game is
    // heard, by a player who bought the chat, under its proven name, and muted with one touch.
    bleu.engine().rooms().setPlayerProperties({{board::room::kOwnsChat, true}});
    ASSERT_TRUE(ensemble([&] { return red->access() == ChatAccess::Open; }, 10));
    bleu.engine().rooms().sendChatText("still free");
    ASSERT_TRUE(ensemble([&] { return red->shownLines().size() == 1; }, 10));
    EXPECT_EQ(red->shownLines()[0], bleu.engine().rooms().room()->players[1].userId + ": still free");
    ASSERT_EQ(rouge.driver->press("BtnChatMuet"), PressResult::Pressed);
    EXPECT_EQ(rouge.driver->text("BtnChatMuetText"), "Unmute");
    bleu.engine().rooms().sendChatPhrase(0);
    ensemble([] { return false; }, 2);
    EXPECT_EQ(red->shownLines().size(), 1u);
}

TEST_F(OnlineSockets, TwoInstancesPlayAWholeMatchThenARematch) {
    ASSERT_NO_FATAL_FAILURE(chercher(rouge));
    ASSERT_TRUE(ensemble([&] { return rouge.scene() == "Jeu"; }, 20));
    ASSERT_NO_FATAL_FAILURE(chercher(bleu));
    ASSERT_TRUE(ensemble([&] { return bleu.scene() == "Jeu"; }, 20));
    ASSERT_TRUE(ensemble(
        [&] {
            return rouge.libre() && rouge.engine().rooms().room() &&
                   rouge.engine().rooms().room()->players.size() == 2 &&
                   !rouge.driver->visible("PanelRechercheJoueur");
        },
        20));
    ensemble([] { return false; }, 8); // the blue instance draws who starts
    const int coups = jouerJusquaLaFin();
    ASSERT_TRUE(rouge.fini() && bleu.fini());
    EXPECT_GT(coups, 1);
    // The room that refereed the match booked it on the backend, once; neither instance counts it.
    auto booked = [&] {
        auto r = backend.store().findAccount("Rouge"), b = backend.store().findAccount("Bleu");
        return r->booked.victoire + b->booked.victoire == 1 && r->booked.defaite + b->booked.defaite == 1;
    };
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
         !booked() && std::chrono::steady_clock::now() < until;)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(booked());
    EXPECT_EQ(rouge.engine().settings().getInt(keys::nombreVictoire) +
                  bleu.engine().settings().getInt(keys::nombreVictoire),
              0);

    ASSERT_TRUE(ensemble(
        [&] { return rouge.driver->visible("BoutonOuiRejouer") && bleu.driver->visible("BoutonOuiRejouer"); },
        10));
    ASSERT_EQ(rouge.driver->press("BoutonOuiRejouer"), PressResult::Pressed);
    ASSERT_EQ(bleu.driver->press("BoutonOuiRejouer"), PressResult::Pressed);
    bool transition = false;
    ASSERT_TRUE(ensemble(
        [&] {
            transition |= rouge.scene() == "TransitionOnline";
            return transition && rouge.scene() == "Jeu" && bleu.scene() == "Jeu" &&
                   rouge.engine().rooms().room() && rouge.engine().rooms().room()->players.size() == 2;
        },
        match::PunBantolu::kDecision + 30));
    // The room the service made for the two of them, not one a client could name or take beforehand.
    EXPECT_EQ(rouge.engine().rooms().room()->name, bleu.engine().rooms().room()->name);
    EXPECT_NE(rouge.engine().rooms().room()->name, "Rouge");
    EXPECT_TRUE(rouge.engine().rooms().isMasterClient());
    ensemble([] { return false; }, 8);
    EXPECT_GT(jouerJusquaLaFin(), 1);
    EXPECT_TRUE(rouge.fini() && bleu.fini());
    // The account check rebuilt each profile from the backend's record and kept its credential.
    for (Instance* i : {&rouge, &bleu}) {
        progress::UtilsSauvegarde files(i->engine().files(), i->engine().log(), i->engine().clock());
        EXPECT_FALSE(progress::jetonDuProfil(files).empty());
    }
}

} // namespace
} // namespace semailles::app
