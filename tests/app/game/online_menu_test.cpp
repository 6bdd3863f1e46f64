// The mode menu's online half with the game wired as it ships: the account check, then random matchmaking
// through the room service's own logic in process, up to the match scene of both phones.
#include "app/game/game_wiring.h"
#include "app/game/human_turn.h"
#include "app/game/terminal/board_view.h"
#include "app/game/terminal/turn_line.h"
#include "frontend/lang/lang.h"
#include "match/config/match_config.h"
#include "match/kinds/en_ligne_salle.h"
#include "match/model/match_board.h"
#include "match/turn/partie_state.h"
#include "match/turn/traitements_partages.h"
#include "online/joueur.h"
#include "platform/engine/engine.h"
#include "platform/engine/picture_turn.h"
#include "platform/engine/ui/text.h"
#include "platform/headless/headless_driver.h"
#include "platform/headless/http/scripted_http_client.h"
#include "platform/headless/rooms/in_process_rooms.h"
#include "platform/sdl/camera_fitter.h"
#include "platform/sdl/canvas_painter.h"
#include "platform/services/device.h"
#include "progress/files/jeton_du_profil.h"
#include "progress/files/utils_sauvegarde.h"
#include "progress/settings_keys.h"
#include "tests/match/shortest_end.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace semailles::app {
namespace {

using namespace platform;
namespace keys = progress::keys;

constexpr const char* kCompte =
    R"([{"pseudo":"%s","adressemail":"","victoire":2,"defaite":1,"score":0,"meilleurscore":0}])";

struct Telephone {
    Telephone(InProcessRoomService& service, const std::string& pseudo) {
        HeadlessOptions options;
        options.rooms = service.client();
        auto scripted = std::make_unique<ScriptedHttpClient>();
        http = scripted.get();
        options.http = std::move(scripted);
        driver = std::make_unique<HeadlessDriver>(std::move(options));
        wireGame(driver->engine(), SEMAILLES_SOURCE_ASSETS, Device::recording());
        driver->engine().settings().setString(keys::pseudoJoueurFromGoogle, pseudo);
    }
    std::string scene() { return driver->engine().activeScene().name(); }
    // Online, a random opponent, then the layout and variant buttons.
    void chercher(const char* plan, const char* mode) {
        ASSERT_TRUE(driver->loadScene("Niveau"));
        ASSERT_EQ(driver->press("BtnOnline"), PressResult::Pressed);
        ASSERT_EQ(driver->press("BtnAleatoire"), PressResult::Pressed);
        ASSERT_EQ(driver->press(plan), PressResult::Pressed);
        ASSERT_EQ(driver->press(mode), PressResult::Pressed);
    }
    std::unique_ptr<HeadlessDriver> driver;
    ScriptedHttpClient* http = nullptr;
};

std::string compte(const std::string& pseudo) {
    // Built piece by piece rather than replaced in place: GCC 12 at -O3 reports a false -Wrestrict there.
    const std::string modele = kCompte;
    const auto at = modele.find("%s");
    return modele.substr(0, at).append(pseudo).append(modele.substr(at + 2));
}

struct OnlineMenu : ::testing::Test {
    InProcessRoomService service;
    Telephone rouge{service, "Rouge"}, bleu{service, "Bleu"};

    bool ensemble(const std::function<bool()>& condition, double timeout) {
        for (double t = 0; t < timeout; t += 0.05) {
            if (condition()) return true;
            rouge.driver->advance(0.05);
            bleu.driver->advance(0.05);
        }
        return condition();
    }
    // Both with an account, red first then blue, on the standard layout in Avion, up to the match scene.
    void seRencontrer() {
        rouge.http->answerBody(compte("Rouge"));
        bleu.http->answerBody(compte("Bleu"));
        ASSERT_NO_FATAL_FAILURE(rouge.chercher("BtnPlanBase", "BtnAvion"));
        ASSERT_TRUE(rouge.driver->advanceUntil([&] { return rouge.scene() == "Jeu"; }, 10));
        ASSERT_NO_FATAL_FAILURE(bleu.chercher("BtnPlanBase", "BtnAvion"));
        ASSERT_TRUE(ensemble([&] { return bleu.scene() == "Jeu"; }, 10));
    }
    match::PunBantolu& reseau(Telephone& t) {
        return *t.driver->engine().findComponents<match::PunBantolu>().front();
    }
    bool libres() {
        for (Telephone* t : {&rouge, &bleu}) {
            auto tps = t->driver->engine().findComponents<match::TraitementsPartages>();
            if (tps.empty() || tps.front()->moveUnderWay()) return false;
        }
        return true;
    }
    // A shortest line to the end from the base layout: the room's referee sees the match end too.
    void jouerJusquaLaFin() {
        auto& board = rouge.driver->engine().state<match::MatchBoard>();
        ASSERT_TRUE(ensemble([&] { return libres(); }, 30));
        const board::Side premier = board.isToMove(board::Side::Humain) ? board::Side::Humain : board::Side::Bot;
        std::vector<std::pair<board::Side, board::HoleCoord>> ligne;
        ASSERT_TRUE(match::testing::shortestEnd(board.half(board::Side::Humain), board.half(board::Side::Bot),
                                                premier, board::Mode::Avion, 4, ligne));
        for (const auto& [side, h] : ligne) {
            Telephone& joueur = side == board::Side::Humain ? rouge : bleu;
            ASSERT_TRUE(ensemble([&, side = side] { return libres() && board.isToMove(side); }, 30));
            ASSERT_EQ(joueur.driver->press(board::holeName(side, h) + "V"), PressResult::Pressed);
            ASSERT_TRUE(ensemble([&] { return libres(); }, 60));
        }
        ASSERT_TRUE(ensemble(
            [&] {
                return rouge.driver->engine().state<match::PartieState>().partieTerminee &&
                       bleu.driver->engine().state<match::PartieState>().partieTerminee;
            },
            30));
    }
};

TEST_F(OnlineMenu, TwoRandomPlayersOfOneLayoutAndVariantMeetInTheMatchScene) {
    rouge.http->answerBody(compte("Rouge"));
    bleu.http->answerBody(compte("Bleu"));
    ASSERT_NO_FATAL_FAILURE(rouge.chercher("BtnPlanBase", "BtnAvion"));
    ASSERT_TRUE(
        rouge.driver->advanceUntil([&] { return rouge.driver->visible("PanelRechercheEnLigne"); }, 2));
    const float avant = rouge.driver->find("ImageChargement")->transform.rotation.z;
    rouge.driver->frames(1);
    EXPECT_NE(rouge.driver->find("ImageChargement")->transform.rotation.z, avant);
    ASSERT_TRUE(rouge.driver->advanceUntil([&] { return rouge.scene() == "Jeu"; }, 10));
    ASSERT_NO_FATAL_FAILURE(bleu.chercher("BtnPlanBase", "BtnAvion"));
    ASSERT_TRUE(bleu.driver->advanceUntil([&] { return bleu.scene() == "Jeu"; }, 10));
    EXPECT_EQ(bleu.driver->engine().rooms().room()->name, rouge.driver->engine().rooms().room()->name);
    const auto& config = bleu.driver->engine().state<match::MatchConfig>();
    EXPECT_TRUE(config.isOnline() && config.isRandom());
    EXPECT_EQ(config.planChoisi, board::Plan::Base);
    EXPECT_EQ(config.modeChoisi, board::Mode::Avion);
    EXPECT_EQ(rouge.http->posts().front().body.find("lirepseudobyid") != std::string::npos, true);
}

// After a match both players ask for another: both phones pass through the rematch scene into the room
// the room service made for them, and the new match starts.
TEST_F(OnlineMenu, TwoYesesMeetAgainInTheRoomMadeForThem) {
    ASSERT_NO_FATAL_FAILURE(seRencontrer());
    ensemble([] { return false; }, 8); // the blue phone draws who starts
    ASSERT_NO_FATAL_FAILURE(jouerJusquaLaFin());
    for (Telephone* t : {&rouge, &bleu}) reseau(*t).demanderRejouer();
    bool transitionRouge = false, transitionBleu = false;
    ASSERT_TRUE(ensemble(
        [&] {
            transitionRouge |= rouge.scene() == "TransitionOnline";
            transitionBleu |= bleu.scene() == "TransitionOnline";
            return transitionRouge && transitionBleu;
        },
        match::PunBantolu::kDecision + 5));
    ASSERT_TRUE(ensemble([&] { return rouge.scene() == "Jeu" && bleu.scene() == "Jeu"; }, 15));
    ASSERT_TRUE(ensemble(
        [&] {
            return bleu.driver->engine().rooms().room() != nullptr &&
                   bleu.driver->engine().rooms().room()->players.size() == 2;
        },
        5));
    // The room the service made for the two of them: no client named it, so none could take it first.
    EXPECT_EQ(rouge.driver->engine().rooms().room()->name, bleu.driver->engine().rooms().room()->name);
    EXPECT_NE(rouge.driver->engine().rooms().room()->name, "Rouge");
    EXPECT_TRUE(rouge.driver->engine().rooms().isMasterClient());
    ASSERT_TRUE(ensemble([&] { return !rouge.driver->visible("PanelRechercheJoueur"); }, 5));
}

TEST_F(OnlineMenu, PlayersOfDifferentLayoutsEachWaitInTheirOwnRoom) {
    rouge.http->answerBody(compte("Rouge"));
    bleu.http->answerBody(compte("Bleu"));
    ASSERT_NO_FATAL_FAILURE(rouge.chercher("BtnPlanBase", "BtnAvion"));
    ASSERT_TRUE(rouge.driver->advanceUntil([&] { return rouge.scene() == "Jeu"; }, 10));
    ASSERT_NO_FATAL_FAILURE(bleu.chercher("BtnPlan28", "BtnAvion"));
    ASSERT_TRUE(bleu.driver->advanceUntil([&] { return bleu.scene() == "Jeu"; }, 10));
    EXPECT_NE(bleu.driver->engine().rooms().room()->name, rouge.driver->engine().rooms().room()->name);
    EXPECT_EQ(bleu.driver->engine().rooms().room()->players.size(), 1u);
}

TEST_F(OnlineMenu, NoAccountShowsTheSignInPanelAndAServerOutOfReachSaysSoAtOnce) {
    rouge.http->answerBody("[]");
    ASSERT_NO_FATAL_FAILURE(rouge.chercher("BtnPlanBase", "BtnNdiri"));
    rouge.driver->advance(1);
    EXPECT_TRUE(rouge.driver->visible("PanelErreur"));
    EXPECT_EQ(rouge.scene(), "Niveau");
    EXPECT_EQ(rouge.driver->press("BtnFermerErreur"), PressResult::Pressed);
    EXPECT_FALSE(rouge.driver->visible("PanelErreur"));

    // The backend out of reach at the account check: the same message, at once.
    bleu.http->answerTransportFailure();
    ASSERT_NO_FATAL_FAILURE(bleu.chercher("BtnPlanBase", "BtnNdiri"));
    bleu.driver->frames(2);
    EXPECT_FALSE(bleu.driver->visible("PanelErreur"));
    EXPECT_TRUE(bleu.driver->visible("PanelRechercheEnLigne"));
    EXPECT_EQ(bleu.driver->text("TextRechercheEnLigne"), "The server is unavailable. Please try again later.");
    EXPECT_EQ(bleu.scene(), "Niveau");
    EXPECT_EQ(bleu.driver->engine().rooms().room(), nullptr);
}

// With no room service at all, choosing a random opponent says so at once, in the player's language; the
// message closes and the player may choose again.
TEST(OnlineMenuOffline, ChoosingRandomSaysAtOnceThatTheServiceCannotBeReachedInEveryLanguage) {
    const std::pair<const char*, const char*> langues[] = {
        {"English", "The server is unavailable. Please try again later."},
        {"French", "Le serveur est indisponible. Réessayez plus tard."},
        {"Spanish", "El servidor no está disponible. Inténtalo más tarde."},
        {"Japanese", "サーバーに接続できません。しばらくしてからもう一度お試しください。"},
        {"Russian", "Сервер недоступен. Попробуйте позже."},
    };
    for (const auto& [langue, message] : langues) {
        HeadlessOptions options; // no room service: connecting fails as offline
        auto scripted = std::make_unique<ScriptedHttpClient>();
        ScriptedHttpClient* http = scripted.get();
        options.http = std::move(scripted);
        HeadlessDriver driver(std::move(options));
        driver.engine().settings().setString(keys::langueChoisie, langue);
        wireGame(driver.engine(), SEMAILLES_SOURCE_ASSETS, Device::recording());
        driver.engine().settings().setString(keys::pseudoJoueurFromGoogle, "Ama");
        http->answerBody(compte("Ama"));
        ASSERT_TRUE(driver.loadScene("Niveau"));
        ASSERT_EQ(driver.press("BtnOnline"), PressResult::Pressed);
        ASSERT_EQ(driver.press("BtnAleatoire"), PressResult::Pressed);
        ASSERT_EQ(driver.press("BtnPlanBase"), PressResult::Pressed);
        ASSERT_EQ(driver.press("BtnNdiri"), PressResult::Pressed);
        driver.frames(3);
        EXPECT_TRUE(driver.visible("PanelRechercheEnLigne")) << langue;
        EXPECT_EQ(driver.text("TextRechercheEnLigne"), message) << langue;
        EXPECT_FALSE(driver.visible("ImageChargement")) << langue;
        ASSERT_EQ(driver.press("BtnFermerRecherche"), PressResult::Pressed) << langue;
        EXPECT_FALSE(driver.visible("PanelRechercheEnLigne")) << langue;
        EXPECT_EQ(driver.engine().activeScene().name(), "Niveau") << langue;
    }
}

// An account made on the account screen has no games-service name: the entry check asks for the
// profile's name, and the friend game goes on to the friend screens.
TEST_F(OnlineMenu, WithoutAGamesNameTheEntryCheckAsksForTheProfilesAccount) {
    auto& e = rouge.driver->engine();
    e.settings().deleteKey(keys::pseudoJoueurFromGoogle);
    progress::UtilsSauvegarde files(e.files(), e.log(), e.clock());
    files.ecrireJoueur(
        online::construireJoueur(e.settings(), "Awa", "j-" + std::string(64, 'a'), "", 0, 0, "", 0, 0));
    rouge.http->answerBody(compte("Awa"));
    ASSERT_TRUE(rouge.driver->loadScene("Niveau"));
    ASSERT_EQ(rouge.driver->press("BtnOnline"), PressResult::Pressed);
    ASSERT_EQ(rouge.driver->press("BtnAmi"), PressResult::Pressed);
    ASSERT_TRUE(rouge.driver->advanceUntil([&] { return rouge.scene() == "Instruction"; }, 5));
    ASSERT_FALSE(rouge.http->posts().empty());
    EXPECT_TRUE(rouge.http->posts().front().body.find("&pseudo=Awa&") != std::string::npos)
        << rouge.http->posts().front().body;
}

// The password account screen is the other way to an account: it opens from the error panel and its
// back button and the back key both return to the mode menu.
TEST_F(OnlineMenu, TheNoAccountPanelLeadsToThePasswordAccountScreenAndBack) {
    for (bool touche : {false, true}) {
        rouge.http->answerBody("[]");
        ASSERT_NO_FATAL_FAILURE(rouge.chercher("BtnPlanBase", "BtnNdiri"));
        rouge.driver->advance(1);
        ASSERT_EQ(rouge.driver->press("BtnCompte"), PressResult::Pressed);
        ASSERT_TRUE(rouge.driver->advanceUntil([&] { return rouge.scene() == "Compte"; }, 5));
        if (touche)
            rouge.driver->back();
        else
            ASSERT_EQ(rouge.driver->press("BoutonRetour"), PressResult::Pressed);
        ASSERT_TRUE(rouge.driver->advanceUntil([&] { return rouge.scene() == "Niveau"; }, 5)) << touche;
    }
}

TEST_F(OnlineMenu, SigningInFromThePanelMakesTheAccountAndGoesOnToTheSearch) {
    auto& e = rouge.driver->engine();
    e.settings().deleteKey(keys::pseudoJoueurFromGoogle);
    ASSERT_NO_FATAL_FAILURE(rouge.chercher("BtnPlanBase", "BtnNdiri"));
    rouge.driver->advance(1);
    // Never signed in: the way to sign in shows without asking the backend for an empty name.
    ASSERT_TRUE(rouge.driver->visible("PanelErreur"));
    for (const auto& post : rouge.http->posts()) EXPECT_FALSE(post.body.starts_with("methode=lirepseudobyid"));

    rouge.http->answerBody("[]");                 // the sync: still no account for the signed-in name
    rouge.http->answerBody("True\nj-credential1"); // the account made, with its credential
    rouge.http->answerBody(compte("Joueur"));     // the entry check again
    ASSERT_EQ(rouge.driver->press("BtnSeConnecter"), PressResult::Pressed);
    ASSERT_TRUE(
        rouge.driver->advanceUntil([&] { return rouge.driver->visible("PanelRechercheEnLigne"); }, 5));
    EXPECT_FALSE(rouge.driver->visible("PanelErreur"));
    EXPECT_EQ(e.settings().getString(keys::pseudoJoueurFromGoogle), "Joueur");
    bool cree = false;
    for (const auto& post : rouge.http->posts()) cree |= post.body.starts_with("methode=creerJoueur");
    EXPECT_TRUE(cree);
    progress::UtilsSauvegarde files(e.files(), e.log(), e.clock());
    EXPECT_EQ(progress::jetonDuProfil(files), "j-credential1");
    // The search connects as the signed-in player and waits in its own room.
    ASSERT_TRUE(rouge.driver->advanceUntil([&] { return e.rooms().room() != nullptr; }, 5));
    ASSERT_EQ(e.rooms().room()->players.size(), 1u);
    EXPECT_EQ(e.rooms().room()->players.front().nickname, "Joueur");
}

// The pixels of a phone's picture, drawn as its window draws it.
struct Picture {
    std::vector<std::uint32_t> pixels;
    // Rows of the 720 in which the two pictures differ, with how many pixels differ in each.
    std::array<int, sdl::canvasHeight> rowsDiffering(const Picture& other) const {
        std::array<int, sdl::canvasHeight> rows{};
        for (int y = 0; y < sdl::canvasHeight; ++y)
            for (int x = 0; x < sdl::canvasWidth; ++x)
                rows[y] += pixels[y * sdl::canvasWidth + x] != other.pixels[y * sdl::canvasWidth + x];
        return rows;
    }
};

Picture draw(HeadlessDriver& driver) {
    driver.frames(1);
    sdl::SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, sdl::canvasWidth, sdl::canvasHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    std::string error;
    auto painter = sdl::CanvasPainter::create(std::string(SEMAILLES_SOURCE_ASSETS) + "/pictures", error);
    EXPECT_TRUE(painter) << error;
    if (!painter) return {};
    sdl::Viewport viewport;
    viewport.turned = pictureTurned(driver.engine());
    painter->paint(renderer.get(), driver.engine(), {}, viewport);
    SDL_RenderPresent(renderer.get());
    Picture picture;
    for (int y = 0; y < sdl::canvasHeight; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(surface->pixels) +
                                                                 y * surface->pitch);
        picture.pixels.insert(picture.pixels.end(), row, row + sdl::canvasWidth);
    }
    return picture;
}

// What changes on the picture when `change` is made: all of it in the bottom half, or all in the top.
enum class Half { Top, Bottom, Both, None };
Half whereItShows(HeadlessDriver& driver, const std::function<void()>& change) {
    const Picture before = draw(driver);
    change();
    const auto rows = draw(driver).rowsDiffering(before);
    int top = 0, bottom = 0;
    for (int y = 0; y < sdl::canvasHeight; ++y) (y < sdl::canvasHeight / 2 ? top : bottom) += rows[y];
    return top && bottom ? Half::Both : top ? Half::Top : bottom ? Half::Bottom : Half::None;
}

// The blue player (the second one in the room) plays the far side of the board: its picture is turned, so
// that its own name and holes are at the bottom and every text reads upright; the red player's is not.
TEST_F(OnlineMenu, TheBluePlayerSeesItsOwnSideAtTheBottomUpright) {
    ASSERT_NO_FATAL_FAILURE(seRencontrer());
    ensemble([] { return false; }, 8); // the profile cards go, the blue phone draws who starts
    auto& e = bleu.driver->engine();
    ASSERT_TRUE(pictureTurned(e));
    EXPECT_FALSE(pictureTurned(rouge.driver->engine()));
    ensemble([] { return false; }, 6); // the who-starts message is gone

    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    auto* nom = e.find("TextIa")->getComponent<platform::Text>();
    EXPECT_EQ(whereItShows(*bleu.driver, [&] { nom->text = "<b> TTTT </b>"; }), Half::Bottom) << "its own name";
    // Upright: a T's bar is at its top.
    {
        const Picture sans = (nom->text = "", draw(*bleu.driver));
        nom->text = "<b> TTTT </b>";
        const auto rows = draw(*bleu.driver).rowsDiffering(sans);
        int first = 0, last = sdl::canvasHeight - 1;
        while (first < last && !rows[first]) ++first;
        while (last > first && !rows[last]) --last;
        const int middle = (first + last) / 2;
        int above = 0, below = 0;
        for (int y = first; y <= last; ++y) (y < middle ? above : below) += rows[y];
        EXPECT_GT(above, below) << "the name reads upright";
    }
    auto* autre = e.find("TextHumain")->getComponent<platform::Text>();
    EXPECT_EQ(whereItShows(*bleu.driver, [&] { autre->text = "<b> TTTT </b>"; }), Half::Top) << "the red's name";
    EXPECT_EQ(whereItShows(*bleu.driver,
                           [&] {
                               for (int row = 0; row < 2; ++row)
                                   for (int column = 0; column < 8; ++column)
                                       e.find("TrouIA" + std::to_string(row) + std::to_string(column))
                                           ->setActive(false);
                           }),
              Half::Bottom)
        << "its own holes";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);

    // The terminal turns its board too, and names the holes the blue player types.
    const std::string board = renderBoard(e);
    const auto separator = board.find("----");
    ASSERT_NE(separator, std::string::npos) << board;
    EXPECT_EQ(board.find("IA ", separator) != std::string::npos && board.find("H  ", separator) == std::string::npos,
              true)
        << board;
    if (humanMayTouch(e))
        EXPECT_EQ(turnLine(e), frontend::Lang::Get(e, "game.terminal.atoi.ia") + "\n");
    else
        EXPECT_EQ(turnLine(e).rfind("TTTT", 0), 0u) << turnLine(e); // the red player, named, to move
    EXPECT_STREQ(whyNotPlayable(e, "TrouH03"), "game.terminal.trouadverse.ia");

    // Leaving the match shows the next screen upright.
    ASSERT_TRUE(bleu.driver->loadScene("Niveau"));
    EXPECT_FALSE(pictureTurned(e));
}

} // namespace
} // namespace semailles::app
