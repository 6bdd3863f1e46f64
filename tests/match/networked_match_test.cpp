// Two devices playing one online match through the room service's own logic, each on its virtual time.
#include "board/hole_names.h"
#include "board/room_protocol.h"
#include "board/layouts.h"
#include "match/config/match_config.h"
#include "match/kinds/en_ligne_salle.h"
#include "match/model/match_board.h"
#include "match/model/side_registry.h"
#include "match/model/un_trou.h"
#include "match/scene/jeu_names.h"
#include "match/scene/jeu_scene.h"
#include "match/seams/match_hooks.h"
#include "match/seams/online_match.h"
#include "match/turn/partie_state.h"
#include "match/turn/traitements_partages.h"
#include "match/turn/traitements_state.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/text.h"
#include "platform/headless/headless_driver.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/image.h"
#include "platform/headless/rooms/in_process_rooms.h"
#include "progress/files/utils_sauvegarde.h"
#include "progress/settings_keys.h"
#include "tests/match/recording_hooks.h"
#include "tests/match/shortest_end.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace semailles::match::testing {
namespace {

namespace keys = progress::keys;
using board::HoleCoord;
using board::Side;

// The scenes a phone asked for.
struct ScenesDemandees final : SceneLoader {
    std::vector<std::string> noms;
    void ChargementScene(std::string_view nom) override { noms.emplace_back(nom); }
    bool a(const std::string& nom) const { return std::find(noms.begin(), noms.end(), nom) != noms.end(); }
};

// The calls of that name this phone received.
int recus(platform::Engine& e, const std::string& methode) {
    int n = 0;
    for (const auto& event : e.rooms().roomEvents())
        if (const auto* call = std::get_if<platform::RemoteCall>(&event)) n += call->method == methode;
    return n;
}

// One phone: its engine on virtual time, its client of the shared room service, its player's name.
struct Phone {
    Phone(platform::InProcessRoomService& service, const std::string& pseudo) {
        platform::HeadlessOptions options;
        auto client = service.client();
        rooms = client.get();
        options.rooms = std::move(client);
        driver = std::make_unique<platform::HeadlessDriver>(std::move(options));
        auto& e = engine();
        e.settings().setString(keys::pseudoJoueurFromGoogle, pseudo);
        registerJeuScene(e);
        ajouterMatchEnLigne(e);
        auto& config = e.state<MatchConfig>();
        config.match = match::MatchSpec::onlineRandom();
        config.planChoisi = board::Plan::Base;
        config.modeChoisi = board::Mode::Avion;
        e.state<MatchHooks>().scenes = scenes;
        e.state<MatchHooks>().screen = screen;
        e.rooms().connect("0.1", pseudo, pseudo);
    }
    platform::Engine& engine() { return driver->engine(); }
    MatchBoard& board() { return engine().state<MatchBoard>(); }
    PunBantolu& reseau() { return *engine().findComponents<PunBantolu>().front(); }
    TraitementsPartages& tp() { return *engine().findComponents<TraitementsPartages>().front(); }
    bool enMatch() { return !engine().findComponents<PunBantolu>().empty(); }

    std::unique_ptr<platform::HeadlessDriver> driver;
    platform::InProcessRoomsClient* rooms = nullptr;
    std::shared_ptr<ScenesDemandees> scenes = std::make_shared<ScenesDemandees>();
    std::shared_ptr<RecordingDevice> screen = std::make_shared<RecordingDevice>();
};

platform::RoomCreation salle(const std::string& nom) {
    platform::RoomCreation c;
    c.name = nom;
    c.maxPlayers = 2;
    c.publishUserIds = true;
    c.properties = {{"m", std::int64_t{1}}, {"p", std::int64_t{0}}, {"r", false}};
    c.lobbyProperties = {"m", "p", "r"};
    return c;
}

class NetworkedMatch : public ::testing::Test {
protected:
    // The room's clock is the red phone's, so that a seat's grace period runs on its virtual time.
    platform::InProcessRoomService service{{}, [this] {
                                               return std::chrono::steady_clock::time_point(
                                                   std::chrono::microseconds(rouge.engine().realNow()));
                                           }};
    Phone rouge{service, "Rouge"};
    Phone bleu{service, "Bleu"};

    // Both phones' time moves on together, a frame's length at a time.
    bool ensemble(const std::function<bool()>& condition, double timeout) {
        for (double t = 0; t < timeout; t += 0.02) {
            if (condition()) return true;
            rouge.driver->advance(0.02);
            bleu.driver->advance(0.02);
        }
        return condition();
    }
    void ensemblePendant(double seconds) {
        ensemble([] { return false; }, seconds);
    }
    // The phone joins the room and loads the match scene, as the mode menu does.
    void entrer(Phone& phone, const std::string& nomSalle = "Rouge") {
        phone.engine().rooms().joinOrCreateRoom(salle(nomSalle));
        ASSERT_TRUE(phone.driver->advanceUntil([&] { return phone.engine().rooms().room() != nullptr; }, 2));
        ASSERT_TRUE(phone.driver->loadScene(kSceneJeu));
    }
    // Alone in its room, the phone plays the computer after 120 s, not before: "Jeu" loads again.
    static void attendreLOrdinateur(Phone& seul) {
        seul.driver->advance(119);
        EXPECT_FALSE(seul.scenes->a(kSceneJeu));
        seul.driver->advance(1.5);
        EXPECT_TRUE(seul.scenes->a(kSceneJeu));
    }
    bool memesPlateaux() {
        return rouge.board().half(Side::Humain) == bleu.board().half(Side::Humain) &&
               rouge.board().half(Side::Bot) == bleu.board().half(Side::Bot);
    }
    bool auTrait(Side side) {
        return rouge.board().isToMove(side) && bleu.board().isToMove(side) && !rouge.tp().moveUnderWay() &&
               !bleu.tp().moveUnderWay();
    }
    // The blue phone draws who starts: its first draw names the computer, its second is who starts.
    void commencer(int qui) {
        bleu.driver->random().queueInt(0);
        bleu.driver->random().queueInt(qui);
        ASSERT_NO_FATAL_FAILURE(entrer(rouge));
        ASSERT_NO_FATAL_FAILURE(entrer(bleu));
        const Side premier = qui == 0 ? Side::Humain : Side::Bot;
        ASSERT_TRUE(ensemble(
            [&] {
                return auTrait(premier) &&
                       rouge.driver->text(jeu::TextQuiJoueHumain).find("yourstart") != std::string::npos;
            },
            20));
    }
    void toucher(Phone& phone, Side side, HoleCoord h) {
        ASSERT_EQ(phone.driver->press(board::holeName(side, h) + "V"), platform::PressResult::Pressed);
    }
    // The match's shortest end from the board both phones show, red to move: the room's referee sees it
    // end too. Three moves on the base layout.
    void jouerJusquaLaFin() {
        std::vector<std::pair<Side, HoleCoord>> ligne;
        ASSERT_TRUE(shortestEnd(rouge.board().half(Side::Humain), rouge.board().half(Side::Bot), Side::Humain,
                                board::Mode::Avion, 3, ligne));
        for (const auto& [side, h] : ligne) {
            ASSERT_TRUE(ensemble([&, side = side] { return auTrait(side); }, 30));
            ASSERT_NO_FATAL_FAILURE(toucher(side == Side::Humain ? rouge : bleu, side, h));
            ASSERT_TRUE(ensemble([&] { return !rouge.tp().moveUnderWay() && !bleu.tp().moveUnderWay(); }, 60));
        }
        ASSERT_TRUE(ensemble(
            [&] {
                return rouge.engine().state<PartieState>().partieTerminee &&
                       bleu.engine().state<PartieState>().partieTerminee;
            },
            30));
    }
};

TEST_F(NetworkedMatch, ABluePhoneArrivingAMinuteLaterStillGetsTheRedPhonesBoardAndCard) {
    bleu.driver->random().queueInt(0);
    bleu.driver->random().queueInt(1);
    ASSERT_NO_FATAL_FAILURE(entrer(rouge));
    rouge.driver->advance(60);
    EXPECT_TRUE(rouge.driver->visible(jeu::PanelRechercheJoueur));
    ASSERT_NO_FATAL_FAILURE(entrer(bleu));
    // The red phone's search panel goes on the first frame with two players.
    rouge.driver->frames(2);
    EXPECT_FALSE(rouge.driver->visible(jeu::PanelRechercheJoueur));
    // "quiCommenceAjouer" 1: the blue side plays first on both phones.
    ASSERT_TRUE(ensemble([&] { return auTrait(Side::Bot); }, 20));
    EXPECT_TRUE(memesPlateaux());
    EXPECT_EQ(bleu.board().half(Side::Humain), *board::planLayout(board::Plan::Base, Side::Humain));
    EXPECT_EQ(registry(bleu.engine(), Side::Humain).nomJoueurOnline, "Rouge");
    EXPECT_EQ(registry(rouge.engine(), Side::Bot).nomJoueurOnline, "Bleu");
    EXPECT_EQ(bleu.driver->text(jeu::TextHumain), "<b> Rouge </b>");
    EXPECT_EQ(bleu.driver->text(jeu::TextIa), "<b> Bleu </b>");
    EXPECT_FALSE(bleu.engine().state<OnlineState>().isRouge);
    EXPECT_TRUE(rouge.engine().state<OnlineState>().isRouge);
    // The blue phone's "afficherPseudoSurLabel" is never answered with another.
    EXPECT_EQ(recus(rouge.engine(), board::room::kShowNames), 1);
    EXPECT_EQ(recus(bleu.engine(), board::room::kShowNames), 0);
    // A classic match is no zone's: the blue phone is offered the rematch too.
    bleu.reseau().finDePartie();
    EXPECT_FALSE(bleu.scenes->a("Map"));
}

// A zone attack with no defender falls back to the computer after 120 s; a defender at second 119 keeps it
// online.
TEST_F(NetworkedMatch, AnAttackerAloneFor120SecondsPlaysTheComputerAndOneJoinedAt119KeepsTheMatch) {
    for (Phone* p : {&rouge, &bleu}) {
        p->engine().state<MatchConfig>().match =
            p == &rouge ? MatchSpec::mapAttack(7, actionOnline::Attaquer, typeAttque::Fleche, 2) : MatchSpec::mapDefence(7);
        p->engine().settings().setInt(keys::planHumainMap, 2);
        p->engine().settings().setInt(keys::planBotMap, 4);
    }
    ASSERT_NO_FATAL_FAILURE(entrer(rouge));
    rouge.driver->advance(119);
    EXPECT_FALSE(rouge.scenes->a(kSceneJeu));
    ASSERT_NO_FATAL_FAILURE(entrer(bleu));
    ensemblePendant(3);
    EXPECT_FALSE(rouge.scenes->a(kSceneJeu));
    EXPECT_TRUE(rouge.engine().state<MatchConfig>().isOnline());
    ASSERT_TRUE(ensemble([&] { return auTrait(Side::Humain) || auTrait(Side::Bot); }, 20));
    EXPECT_EQ(bleu.board().half(Side::Bot), board::initPlateauAleaOnlineMap(4));
    EXPECT_TRUE(memesPlateaux());
    // A zone is played again only by paying for another attack: at the end both phones go back to the map at
    // once, with no replay.
    for (Phone* p : {&rouge, &bleu}) {
        p->reseau().finDePartie();
        EXPECT_TRUE(p->scenes->a("Map"));
    }

    Phone seul{service, "Seul"};
    seul.engine().state<MatchConfig>().match = MatchSpec::mapAttack(9, actionOnline::Reprendre, typeAttque::Meteorite, 3);
    entrer(seul, "Seul");
    attendreLOrdinateur(seul);
    const auto& config = seul.engine().state<MatchConfig>();
    EXPECT_FALSE(config.isOnline());
    EXPECT_TRUE(config.isSinglePlayer() && config.isModeMap());
    EXPECT_EQ(config.match.kind, MatchSpec::Kind::MapComputer);
    EXPECT_EQ(config.match.zone, 9);
    EXPECT_EQ(config.match.level, 3);
}

// A classic online match falls back to the computer too, as a classic match.
TEST_F(NetworkedMatch, AClassicPlayerAloneFor120SecondsPlaysTheComputerOffTheMap) {
    Phone seul{service, "Seul"};
    entrer(seul, "Seul");
    EXPECT_FALSE(seul.driver->visible(jeu::TextCompteARebours));
    attendreLOrdinateur(seul);
    const auto& config = seul.engine().state<MatchConfig>();
    EXPECT_FALSE(config.isOnline());
    EXPECT_TRUE(config.isSinglePlayer());
    EXPECT_FALSE(config.isModeMap());
}

// Both profile cards show once the opponent is there; five seconds on, the blue phone hides them on both
// phones (the message goes back once, no further) and turns to landscape-right.
TEST_F(NetworkedMatch, TheCardsShowWhenTheOpponentArrivesUntilTheBluePhoneTurnsToItsSide) {
    rouge.engine().settings().setInt(keys::nombreVictoire, 3);
    rouge.engine().settings().setInt(keys::nombreDefaite, 1);
    // The backend's record of each: what the other phone shows, not what the player's own game says.
    service.setRecord("Rouge", 5, 2);
    service.setRecord("Bleu", 0, 4);
    ASSERT_NO_FATAL_FAILURE(entrer(rouge));
    rouge.driver->advance(2);
    EXPECT_FALSE(rouge.driver->visible(jeu::PanelAttentePartieRejointe));
    ASSERT_NO_FATAL_FAILURE(entrer(bleu));
    ensemblePendant(1);
    for (Phone* p : {&rouge, &bleu}) {
        SCOPED_TRACE(p == &rouge ? "red phone" : "blue phone");
        EXPECT_TRUE(p->driver->visible(jeu::PanelAttentePartieRejointe));
        EXPECT_EQ(p->driver->text(jeu::TextPseudoProfilRouge), "Rouge");
        EXPECT_EQ(p->driver->text(jeu::TextPseudoProfilBlue), "Bleu");
        EXPECT_EQ(p->driver->text(jeu::TextStatsProfilRouge),
                  p == &rouge ? "game.victoires : 3 | game.defeats : 1" : "game.victoires : 5 | game.defeats : 2");
        EXPECT_EQ(p->driver->text(jeu::TextStatsProfilBlue),
                  p == &bleu ? "game.victoires : 0 | game.defeats : 0" : "game.victoires : 0 | game.defeats : 4");
    }
    EXPECT_EQ(bleu.screen->paysageDroite_, 0);
    ensemblePendant(5);
    EXPECT_FALSE(rouge.driver->visible(jeu::PanelAttentePartieRejointe));
    EXPECT_FALSE(bleu.driver->visible(jeu::PanelAttentePartieRejointe));
    EXPECT_EQ(recus(rouge.engine(), board::room::kHideCards), 1);
    EXPECT_EQ(recus(bleu.engine(), board::room::kHideCards), 1);
    EXPECT_EQ(bleu.screen->paysageDroite_, 1);
    EXPECT_EQ(rouge.screen->paysageDroite_, 0);
}

// A player whose account was made with a password has no games-service name: it plays under its
// profile's name.
TEST_F(NetworkedMatch, APasswordAccountPlaysUnderItsProfilesName) {
    auto& e = bleu.engine();
    e.settings().deleteKey(keys::pseudoJoueurFromGoogle);
    online::Joueur joueur;
    joueur.pseudo = "Bleu";
    progress::UtilsSauvegarde files(e.files(), e.log(), e.clock());
    ASSERT_TRUE(files.ecrireJoueur(joueur));
    ASSERT_NO_FATAL_FAILURE(entrer(rouge));
    ASSERT_NO_FATAL_FAILURE(entrer(bleu));
    ensemblePendant(1);
    EXPECT_EQ(rouge.driver->text(jeu::TextPseudoProfilBlue), "Bleu");
    EXPECT_EQ(bleu.driver->text(jeu::TextPseudoProfilBlue), "Bleu");
}

// The move timer's bar of the side to move fills a 120th a second on both phones, and gives way to the
// other side's bar once the move is made.
TEST_F(NetworkedMatch, TheSideToMoveHasItsTimerBarOnBothPhones) {
    ASSERT_NO_FATAL_FAILURE(commencer(0));
    auto barre = [](Phone& p, const char* nom) -> float {
        const platform::GameObject* o = p.driver->find(nom);
        return o ? o->getComponent<platform::Image>()->fillAmount : -1;
    };
    ensemblePendant(5 + 60.5); // the turn's announcement, then a minute of the move's time
    for (Phone* p : {&rouge, &bleu}) {
        SCOPED_TRACE(p == &rouge ? "red phone" : "blue phone");
        EXPECT_NEAR(barre(*p, jeu::BarreTempsRouge), 0.5f, 1.5f / PunBantolu::kTempsReflexion);
        EXPECT_FALSE(p->driver->visible(jeu::BarreTempsBleu));
    }
    ASSERT_NO_FATAL_FAILURE(toucher(rouge, Side::Humain, {0, 0}));
    ASSERT_TRUE(ensemble([&] { return auTrait(Side::Bot); }, 60));
    ensemblePendant(6); // past the turn's announcement
    const float avant = barre(bleu, jeu::BarreTempsBleu);
    ensemblePendant(10);
    for (Phone* p : {&rouge, &bleu}) {
        SCOPED_TRACE(p == &rouge ? "red phone" : "blue phone");
        EXPECT_FALSE(p->driver->visible(jeu::BarreTempsRouge));
        EXPECT_NEAR(barre(*p, jeu::BarreTempsBleu) - avant, 10.0f / PunBantolu::kTempsReflexion,
                    1.5f / PunBantolu::kTempsReflexion);
    }
    rouge.reseau().finDePartie();
    EXPECT_FALSE(rouge.driver->visible(jeu::BarreTempsBleu));
}

TEST_F(NetworkedMatch, APlayerWhoDoesNotMoveSeesTheInactivityNoticeOnItsOwnPhoneOnly) {
    ASSERT_NO_FATAL_FAILURE(commencer(0));
    // The turn's announcement lasts 5 s, then the move's time runs.
    ensemblePendant(5 + PunBantolu::kTempsReflexion + 2);
    EXPECT_EQ(rouge.driver->text(jeu::TextPopUpInfo), "<b>game.nonactivity</b>");
    EXPECT_NE(bleu.driver->text(jeu::TextPopUpInfo), "<b>game.nonactivity</b>");
    ensemblePendant(10);
    EXPECT_TRUE(rouge.scenes->a("Map"));
}

struct Rejouer {
    const char* what;
    bool rougeOui, bleuOui;
    const char* sceneRouge;
    const char* sceneBleu;
};

class Rematch : public NetworkedMatch, public ::testing::WithParamInterface<Rejouer> {};

TEST_P(Rematch, OnlyTwoYesesMakeARematch) {
    const Rejouer& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(commencer(0));
    ASSERT_NO_FATAL_FAILURE(jouerJusquaLaFin());
    if (c.rougeOui) rouge.reseau().demanderRejouer();
    if (c.bleuOui) bleu.reseau().demanderRejouer();
    ensemblePendant(PunBantolu::kDecision + 15);
    EXPECT_TRUE(rouge.scenes->a(c.sceneRouge)) << c.what;
    EXPECT_TRUE(bleu.scenes->a(c.sceneBleu)) << c.what;
    EXPECT_EQ(rouge.scenes->a("TransitionOnline"), c.rougeOui && c.bleuOui) << c.what;
    EXPECT_EQ(bleu.scenes->a("TransitionOnline"), c.rougeOui && c.bleuOui) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Rematch,
    ::testing::Values(Rejouer{"both say yes", true, true, "TransitionOnline", "TransitionOnline"},
                      // The blue player's bar fills; the red player, waiting, is told its opponent left.
                      Rejouer{"only red says yes", true, false, "Map", "Niveau"},
                      Rejouer{"neither answers", false, false, "Niveau", "Niveau"}));

TEST_F(NetworkedMatch, EachTouchIsPlayedOnBothPhonesAndOnlyTheMoversPhoneMayTouch) {
    ASSERT_NO_FATAL_FAILURE(commencer(0));
    // The blue phone cannot touch the red side's holes, nor play out of turn: neither by a press, nor
    // by a touch that gets past the hidden targets.
    bleu.driver->press("TrouH00V");
    bleu.driver->press("TrouIA00V");
    toucherTrou(bleu.engine(), "TrouH00V");
    toucherTrou(bleu.engine(), "TrouIA00V");
    ensemblePendant(1);
    EXPECT_EQ(rouge.reseau().coupsJoues(), 0);
    EXPECT_EQ(bleu.reseau().coupsJoues(), 0);
    EXPECT_EQ(recus(rouge.engine(), board::room::kTouchHole), 0);
    ASSERT_NO_FATAL_FAILURE(toucher(rouge, Side::Humain, {0, 0}));
    ASSERT_TRUE(ensemble([&] { return auTrait(Side::Bot); }, 60));
    EXPECT_TRUE(memesPlateaux());
    ASSERT_NO_FATAL_FAILURE(toucher(bleu, Side::Bot, {0, 0}));
    ASSERT_TRUE(ensemble([&] { return auTrait(Side::Humain); }, 60));
    EXPECT_TRUE(memesPlateaux());
    EXPECT_EQ(rouge.reseau().coupsJoues(), 2);
    EXPECT_EQ(bleu.reseau().coupsJoues(), 2);
}

// The other phone's move starts in the frame the room brings it: a window resting between frames shows it
// at once, not at its next resting frame.
TEST_F(NetworkedMatch, TheOpponentsMoveStartsInTheFrameThatBringsIt) {
    ASSERT_NO_FATAL_FAILURE(commencer(0));
    ASSERT_NO_FATAL_FAILURE(toucher(rouge, Side::Humain, {0, 0}));
    for (int frame = 0; frame < 60 && recus(bleu.engine(), board::room::kTouchHole) == 0; ++frame) {
        rouge.driver->frames(1);
        bleu.driver->frames(1);
    }
    ASSERT_EQ(recus(bleu.engine(), board::room::kTouchHole), 1);
    EXPECT_TRUE(bleu.tp().moveUnderWay());
}

// A whole match, each phone touching its first playable hole in turn, ends the same on both phones.
TEST_F(NetworkedMatch, AWholeMatchEndsTheSameOnBothPhones) {
    ASSERT_NO_FATAL_FAILURE(commencer(1));
    auto fini = [&] {
        return rouge.engine().state<PartieState>().partieTerminee &&
               bleu.engine().state<PartieState>().partieTerminee;
    };
    int coups = 0;
    while (!fini() && coups < 300) {
        const Side side = rouge.board().isToMove(Side::Humain) ? Side::Humain : Side::Bot;
        Phone& joueur = side == Side::Humain ? rouge : bleu;
        HoleCoord h{};
        for (int s = 0; s < board::kHoles; ++s)
            if (board::isPlayable(joueur.board().half(side), board::holeAtScan(s))) {
                h = board::holeAtScan(s);
                break;
            }
        ASSERT_NO_FATAL_FAILURE(toucher(joueur, side, h));
        ++coups;
        ASSERT_TRUE(ensemble([&] { return fini() || auTrait(board::other(side)); }, 600)) << "move " << coups;
        ASSERT_TRUE(memesPlateaux()) << "move " << coups;
    }
    ASSERT_TRUE(fini());
    EXPECT_EQ(rouge.reseau().coupsJoues(), coups);
    EXPECT_EQ(bleu.reseau().coupsJoues(), coups);
    // Neither phone books the victory or the defeat: the room that refereed the match does.
    for (auto* phone : {&rouge, &bleu}) {
        EXPECT_EQ(phone->engine().settings().getInt(keys::nombreVictoire), 0);
        EXPECT_EQ(phone->engine().settings().getInt(keys::nombreDefaite), 0);
    }
    ensemblePendant(4);
    EXPECT_TRUE(rouge.driver->visible(jeu::PanelRejouer));
    EXPECT_TRUE(bleu.driver->visible(jeu::PanelRejouer));
    // One phone says it won, the other that it lost.
    EXPECT_NE(rouge.driver->text("TextResultat"), bleu.driver->text("TextResultat"));
}

// The red phone's connection drops while it is still sowing its own relay chain; the blue phone, done
// sooner, replies meanwhile and shows the wait for its opponent. The red phone takes its seat back, catches
// up on the reply once its chain is over, and both boards agree.
TEST_F(NetworkedMatch, ADropInTheMiddleOfARelayChainAndARejoinKeepBothBoardsTheSame) {
    ASSERT_NO_FATAL_FAILURE(commencer(0));
    HoleCoord chaine{};
    for (int s = 0; s < board::kHoles; ++s) {
        auto humain = rouge.board().half(Side::Humain), bot = rouge.board().half(Side::Bot);
        const HoleCoord h = board::holeAtScan(s);
        if (board::isPlayable(humain, h) && board::playMove(humain, bot, h, board::Mode::Avion).relays >= 2) {
            chaine = h;
            break;
        }
    }
    ASSERT_NO_FATAL_FAILURE(toucher(rouge, Side::Humain, chaine));
    rouge.driver->advance(1);
    ASSERT_TRUE(rouge.tp().moveUnderWay());
    service.drop(*rouge.rooms, true);
    // Only the blue phone's time runs: it finishes the chain and replies.
    ASSERT_TRUE(bleu.driver->advanceUntil(
        [&] { return bleu.board().isToMove(Side::Bot) && !bleu.tp().moveUnderWay(); }, 60));
    EXPECT_TRUE(bleu.driver->visible(jeu::PanelRechercheJoueur));
    EXPECT_EQ(bleu.driver->text(jeu::TextRechercheJoueur).rfind("game.online.attenteadversaire ", 0), 0u);
    HoleCoord reponse{};
    for (int s = 0; s < board::kHoles; ++s)
        if (board::isPlayable(bleu.board().half(Side::Bot), board::holeAtScan(s))) {
            reponse = board::holeAtScan(s);
            break;
        }
    ASSERT_NO_FATAL_FAILURE(toucher(bleu, Side::Bot, reponse));
    ASSERT_TRUE(ensemble([&] { return auTrait(Side::Humain); }, 120));
    EXPECT_TRUE(memesPlateaux());
    EXPECT_FALSE(bleu.driver->visible(jeu::PanelRechercheJoueur));
    EXPECT_EQ(rouge.reseau().coupsJoues(), 2);
    EXPECT_TRUE(rouge.engine().rooms().holdsSeat());
}

TEST_F(NetworkedMatch, AnOpponentAwayPastTheGracePeriodHasLeft) {
    ASSERT_NO_FATAL_FAILURE(commencer(0));
    service.drop(*bleu.rooms);
    rouge.driver->advance(58.5);
    EXPECT_TRUE(rouge.driver->visible(jeu::PanelRechercheJoueur));
    EXPECT_EQ(rouge.driver->text(jeu::TextRechercheJoueur), "game.online.attenteadversaire 2");
    EXPECT_FALSE(rouge.engine().state<TraitementsState>().isPartieArreterDeForce);
    rouge.driver->advance(1.6);
    EXPECT_TRUE(rouge.engine().state<TraitementsState>().isPartieArreterDeForce);
    EXPECT_EQ(rouge.driver->text(jeu::TextPopUpInfo), "<b>game.opponentleft</b>");
}

// The blue phone's connection drops `a` seconds after the red phone's match screen opened, and comes back
// `absence` seconds later. Within the 60 s grace the match goes on on both phones; past it both are told
// the match is over. Never does the red phone's search for an opponent (its 120 s) come back to take the
// seat for the computer.
struct Coupure {
    const char* what;
    double a, absence;
    bool revient;
    friend void PrintTo(const Coupure& c, std::ostream* os) { *os << c.what; }
};

class Coupures : public NetworkedMatch, public ::testing::WithParamInterface<Coupure> {};

TEST_P(Coupures, TheMatchGoesOnWithinTheGraceAndEndsForBothPastIt) {
    const Coupure& c = GetParam();
    const double ouvert = rouge.driver->now();
    ASSERT_NO_FATAL_FAILURE(commencer(0));
    ASSERT_LT(rouge.driver->now() - ouvert, c.a);
    ensemblePendant(c.a - (rouge.driver->now() - ouvert));
    EXPECT_EQ(rouge.reseau().phase(), PunBantolu::Phase::Playing);
    service.drop(*bleu.rooms, true);
    // Only the red phone's time runs while the blue one is away; the room's clock is the red phone's.
    rouge.driver->advance(1);
    EXPECT_EQ(rouge.reseau().phase(), PunBantolu::Phase::OpponentDropped);
    rouge.driver->advance(c.absence - 1);
    ensemblePendant(3);
    EXPECT_FALSE(rouge.scenes->a(kSceneJeu)) << "the computer never takes the seat of a player who came";
    EXPECT_FALSE(bleu.scenes->a(kSceneJeu));
    if (!c.revient) {
        EXPECT_EQ(rouge.reseau().phase(), PunBantolu::Phase::Ended);
        // The notices may have gone by now: what they said stays in their label.
        auto notice = [](Phone& p) {
            return p.engine().findIncludingInactive(jeu::TextPopUpInfo)->getComponent<platform::Text>()->text;
        };
        EXPECT_EQ(notice(rouge), "<b>game.opponentleft</b>");
        EXPECT_EQ(notice(bleu), "<b>game.networkloss</b>");
        return;
    }
    for (Phone* p : {&rouge, &bleu}) {
        EXPECT_EQ(p->reseau().phase(), PunBantolu::Phase::Playing) << (p == &rouge ? "red" : "blue");
        EXPECT_FALSE(p->driver->visible(jeu::PanelRechercheJoueur)) << (p == &rouge ? "red" : "blue");
    }
    // The match goes on: the side to move plays, and both boards follow.
    const Side aJouer = rouge.board().isToMove(Side::Humain) ? Side::Humain : Side::Bot;
    Phone& joueur = aJouer == Side::Humain ? rouge : bleu;
    HoleCoord coup{};
    for (int s = 0; s < board::kHoles; ++s)
        if (board::isPlayable(joueur.board().half(aJouer), board::holeAtScan(s))) {
            coup = board::holeAtScan(s);
            break;
        }
    const int avant = rouge.reseau().coupsJoues();
    ASSERT_NO_FATAL_FAILURE(toucher(joueur, aJouer, coup));
    ASSERT_TRUE(ensemble([&] { return auTrait(board::other(aJouer)); }, 60));
    EXPECT_TRUE(memesPlateaux());
    EXPECT_EQ(rouge.reseau().coupsJoues(), avant + 1);
    EXPECT_EQ(bleu.reseau().coupsJoues(), avant + 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, Coupures,
                         ::testing::Values(Coupure{"at 60 s for 55 s", 60, 55, true},
                                           Coupure{"at 100 s for 30 s, across the search's 120 s", 100, 30, true},
                                           Coupure{"at 130 s for 70 s, past the grace", 130, 70, false}));

} // namespace
} // namespace semailles::match::testing
