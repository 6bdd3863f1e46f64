// Every way into a match, after every kind of match played before it, with the game wired as it ships: the
// match plays by its own kind's rules, is recorded as that kind, shows that kind's statistics and its Exit
// leads where that kind's does, whatever came before.
#include "app/game/game_wiring.h"
#include "app/game/match_trace.h"
#include "frontend/accounts/init_notification.h"
#include "frontend/chat/match_chat.h"
#include "frontend/histoire/gestion_tableau_de_bord_histoire.h"
#include "frontend/map/gestionnaire_attaque.h"
#include "frontend/map/salle_attaque_en_ligne.h"
#include "frontend/menus/scene_names.h"
#include "history/recorder/match_recorder.h"
#include "match/config/match_config.h"
#include "match/kinds/challenges.h"
#include "match/seams/match_hooks.h"
#include "match/stats/stat_names.h"
#include "match/turn/traitements_partages.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/text.h"
#include "platform/headless/headless_driver.h"
#include "platform/headless/http/scripted_http_client.h"
#include "platform/headless/rooms/in_process_rooms.h"
#include "platform/services/device.h"
#include "online/joueur.h"
#include "progress/files/utils_sauvegarde.h"
#include "progress/master_record.h"
#include "progress/settings_keys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <typeindex>

namespace semailles::app {
namespace {

using namespace platform;
namespace keys = progress::keys;
using history::MatchKind;

constexpr const char* kCompte =
    R"([{"pseudo":"Ama","adressemail":"","victoire":2,"defaite":1,"amis":"Kofi","score":0,"meilleurscore":0}])";

struct Game {
    InProcessRoomService service;
    ScriptedHttpClient* http = nullptr;
    std::unique_ptr<HeadlessDriver> driver;
    std::vector<std::unique_ptr<InProcessRoomsClient>> others; // players who made rooms

    Game() {
        HeadlessOptions options;
        options.rooms = service.client();
        auto scripted = std::make_unique<ScriptedHttpClient>();
        http = scripted.get();
        options.http = std::move(scripted);
        driver = std::make_unique<HeadlessDriver>(std::move(options));
        wireGame(engine(), SEMAILLES_SOURCE_ASSETS, Device::recording());
        settings().setString(keys::pseudoJoueurFromGoogle, "Ama");
        settings().setString(keys::langueChoisie, "English");
        settings().setString(keys::chatPaye, "true");
        online::Joueur joueur;
        joueur.pseudo = "Ama";
        joueur.mdp = "j-" + std::string(64, 'f');
        progress::UtilsSauvegarde(engine().files(), engine().log(), engine().clock()).ecrireJoueur(joueur);
    }
    Engine& engine() { return driver->engine(); }
    SettingsStore& settings() { return engine().settings(); }
    std::string scene() { return engine().activeScene().name(); }
    bool advanceUntil(const std::function<bool()>& condition, double within) {
        for (double t = 0; t < within; t += 0.05) {
            for (auto& other : others)
                other->poll();
            if (condition()) return true;
            driver->advance(0.05);
        }
        return condition();
    }
    bool playing() { return !engine().findComponents<match::TraitementsPartages>().empty(); }
    bool inMatch() { return advanceUntil([&] { return playing(); }, 15); }
    static constexpr const char* kTutorialScene = frontend::kSceneTutorielPart2;
    // Another player's room, as the friend screen or an alert finds it.
    void roomOf(const std::string& pseudo, const platform::RoomCreation& room) {
        auto client = service.client();
        client->connect(frontend::kVersionSalles, pseudo, pseudo);
        client->joinOrCreateRoom(room);
        for (int i = 0; i < 5; ++i)
            client->poll();
        others.push_back(std::move(client));
    }
    // Answers the backend's requests in their order: `body` to the first that calls `method`, and a
    // failed connection to those before it (the hub's map, which this test does not look at).
    bool answer(const std::string& method, const std::string& body) {
        return advanceUntil(
            [&] {
                while (http->waiting() > 0) {
                    const auto& post = http->posts()[http->posts().size() - http->waiting()];
                    if (post.body.find(method) != std::string::npos) {
                        http->answerBody(body);
                        driver->frames(1);
                        return true;
                    }
                    http->answerTransportFailure();
                    driver->frames(1);
                }
                return false;
            },
            5);
    }
    const match::MatchRules& rules() {
        auto found = engine().findComponents<match::TraitementsPartages>();
        EXPECT_EQ(found.size(), 1u);
        return found.front()->regles();
    }
    void press(const char* name) { ASSERT_EQ(driver->press(name), PressResult::Pressed) << name << " on " << scene(); }
    // The pause menu's Exit, confirmed.
    void exitMatch() {
        press("BoutonPause");
        press("BoutonExit");
        press("BoutonOuiExit");
    }
};

// The ways into a match, each as the player takes it.
using Way = std::function<void(Game&)>;

void modeMenu(Game& g, const char* players) {
    ASSERT_TRUE(g.driver->loadScene(frontend::kSceneNiveau));
    g.press("BtnOffline");
    g.press(players);
    g.press("BtnPlanBase");
    g.press("BtnNdiri");
}

const Way kOffline = [](Game& g) { modeMenu(g, "BtnUnJoueur"); };
const Way kTwoPlayers = [](Game& g) { modeMenu(g, "BtnDeuxJoueurs"); };
const Way kMaster = [](Game& g) {
    progress::MasterRecord(g.settings()).unlock();
    modeMenu(g, "BtnMaitre");
};
const Way kOnline = [](Game& g) {
    ASSERT_TRUE(g.driver->loadScene(frontend::kSceneNiveau));
    g.press("BtnOnline");
    g.press("BtnAleatoire");
    g.press("BtnPlanBase");
    g.press("BtnNdiri");
    ASSERT_TRUE(g.answer("lirepseudobyid", kCompte));
};
const Way kFriend = [](Game& g) {
    platform::RoomCreation room;
    room.name = "Kofi35";
    room.maxPlayers = 2;
    room.properties = {{"m", std::int64_t{0}}, {"p", std::int64_t{0}}, {"r", false}};
    room.lobbyProperties = {"m", "p", "r"};
    g.roomOf("Kofi", room);
    ASSERT_TRUE(g.driver->loadScene(frontend::kSceneListeAmis));
    ASSERT_TRUE(g.answer("lireami", kCompte));
    ASSERT_TRUE(g.advanceUntil([&] { return g.engine().rooms().inLobby(); }, 3));
    g.press("InputNomRoom");
    g.driver->type("Kofi35");
    g.press("ButtonPartieAmi");
    g.driver->advance(1);
    g.press("ButtonJoindre");
};
// The map's attack screen builds this MatchSpec when the attack is paid (tests/frontend/map), then waits in the
// attack room; here nobody else plays, so the room is the one the attack made.
const Way kMapAttack = [](Game& g) {
    g.settings().setInt(keys::nbGold, 50);
    g.engine().state<match::MatchConfig>().match =
        match::MatchSpec::mapAttack(12, match::actionOnline::Attaquer, match::typeAttque::Fleche, 2);
    ASSERT_TRUE(g.driver->loadScene("Jeu"));
};
const Way kAlertDefence = [](Game& g) {
    g.roomOf("joueur7", frontend::salleAttaque(12, "joueur7", board::Mode::Avion, 5, 2, match::typeAttque::Fleche, "Rouge"));
    // The hub's own connection to the room service is made first: an alert opened in the very frame the hub
    // connects is not what this test is about.
    g.driver->advance(1);
    frontend::ouvrirAlerteAttaque(g.engine(), 12, "12joueur7");
};
const Way kStory = [](Game& g) {
    ASSERT_TRUE(g.driver->loadScene(frontend::kSceneTableauDeBordHistoire));
    auto dashboards = g.engine().findComponents<frontend::GestionTableauDeBordHistoire>();
    ASSERT_EQ(dashboards.size(), 1u);
    dashboards.front()->launchPartie(0);
};
const Way kChallenge = [](Game& g) { match::lancerChallenge(g.engine(), 1); };
// The tour of the mode menu ends by loading the guided match.
const Way kTutorial = [](Game& g) { ASSERT_TRUE(g.driver->loadScene(frontend::kSceneTutorielPart2)); };

struct Entry {
    const char* name;
    const Way* way;
    std::type_index rules;
    std::optional<MatchKind> recorded;
    std::optional<bool> efficiency; // the statistics show the player's efficiency; none in the tutorial
    const char* exit;
};

struct Before {
    const char* name;
    const Way* way;
};

class MatchKinds : public ::testing::TestWithParam<std::tuple<Before, Entry>> {};

TEST_P(MatchKinds, AMatchIsItsOwnKindWhateverWasPlayedBefore) {
    const auto& [before, entry] = GetParam();
    Game g;
    ASSERT_NO_FATAL_FAILURE((*before.way)(g));
    ASSERT_TRUE(g.inMatch()) << before.name << ": " << g.scene();
    if (g.scene() == Game::kTutorialScene) {
        ASSERT_TRUE(g.driver->loadScene(frontend::kSceneMap));
    } else {
        ASSERT_NO_FATAL_FAILURE(g.exitMatch());
        ASSERT_TRUE(g.advanceUntil([&] { return !g.playing(); }, 5)) << before.name;
    }
    for (auto& other : g.others)
        other->leaveRoom();

    ASSERT_NO_FATAL_FAILURE((*entry.way)(g));
    ASSERT_TRUE(g.inMatch()) << entry.name << " after " << before.name << ": " << g.scene();
    g.driver->frames(2);
    EXPECT_EQ(std::type_index(typeid(g.rules())), entry.rules);
    EXPECT_EQ(history::kindOfMatch(g.engine()), entry.recorded);
    // The chat, bought, shows in a room of a match against another device only (a map attack played
    // here has none).
    const frontend::MatchChat* chat = frontend::chatOnScreen(g.engine());
    EXPECT_EQ(chat && frontend::shows(chat->access()),
              entry.rules == typeid(match::EnLigne) && g.engine().rooms().room() != nullptr);
    if (entry.efficiency) {
        auto statistics = g.engine().state<match::MatchHooks>().statistics;
        ASSERT_TRUE(statistics);
        statistics->calculerStatistiques();
        GameObject* efficiency = g.engine().findIncludingInactive(match::stat::TextEfficaciteStat);
        ASSERT_NE(efficiency, nullptr);
        const std::string shown = efficiency->getComponent<Text>()->text;
        EXPECT_NE(shown, "");
        EXPECT_EQ(shown.find(": - ") == std::string::npos, *entry.efficiency) << shown;
    }
    ASSERT_NO_FATAL_FAILURE(g.exitMatch());
    EXPECT_TRUE(g.advanceUntil([&] { return g.scene() == entry.exit; }, 5)) << g.scene();
}

const Before kBefore[] = {
    {"a story match left by Exit", &kStory}, {"a challenge", &kChallenge}, {"two players", &kTwoPlayers},
    {"online", &kOnline},                    {"the tutorial", &kTutorial},           {"Master", &kMaster},
};

const Entry kEntries[] = {
    {"the mode menu offline", &kOffline, typeid(match::ContreOrdinateur), MatchKind::Classic, true, "Map"},
    {"the mode menu's Master", &kMaster, typeid(match::AgainstMaster), MatchKind::Master, true, "Map"},
    {"the mode menu online", &kOnline, typeid(match::EnLigne), MatchKind::Online, true, "Map"},
    {"a friend game", &kFriend, typeid(match::EnLigne), MatchKind::Online, true, "Map"},
    {"a map attack", &kMapAttack, typeid(match::EnLigne), MatchKind::Map, true, "Map"},
    {"an alert's defence", &kAlertDefence, typeid(match::EnLigne), MatchKind::Map, true, "Map"},
    {"the story", &kStory, typeid(match::PartieBoss), MatchKind::StoryBoss, false, "TableauDeBordHistoire"},
    {"a challenge", &kChallenge, typeid(match::ModeChallenge), MatchKind::Challenge, true, "Map"},
    {"the tutorial", &kTutorial, typeid(match::Tutoriel), std::nullopt, std::nullopt, "Map"},
};

std::string nameOf(const char* text) {
    std::string name;
    bool upper = true;
    for (const char* c = text; *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) {
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryWayAfterEveryKind, MatchKinds,
                         ::testing::Combine(::testing::ValuesIn(kBefore), ::testing::ValuesIn(kEntries)),
                         [](const auto& info) {
                             return nameOf(std::get<1>(info.param).name) + "After" +
                                    nameOf(std::get<0>(info.param).name);
                         });

// --trace lists a button again where it ends up when the game moves it: the introduction box's button as
// the box visits the hub, the pause menu's Exit online, where the restart button would be offline.
TEST(TraceOfTheGame, FollowsTheButtonsTheGameMoves) {
    struct Case {
        const char* what;
        Way reach;
        const char* button;
    };
    const Case cases[] = {
        {"the introduction box's button",
         [](Game& g) {
             ASSERT_TRUE(g.driver->loadScene(frontend::kSceneMap));
             g.press("BtnCompris");
             g.press("BtnSuivant");
             g.driver->advance(1.5);
         },
         "BtnSuivant"},
        {"the online pause menu's Exit",
         [](Game& g) {
             kOnline(g);
             ASSERT_TRUE(g.inMatch());
             g.press("BoutonPause");
         },
         "BoutonExit"},
    };
    for (const Case& c : cases) {
        const auto file = std::filesystem::path(::testing::TempDir()) / "trace_of_the_game.trace";
        std::filesystem::remove(file);
        Game g;
        ASSERT_TRUE(startMatchTrace(g.engine(), file.string()));
        ASSERT_NO_FATAL_FAILURE(c.reach(g)) << c.what;
        g.driver->frames(2);
        std::ifstream in(file);
        std::string line, last;
        int listed = 0;
        const std::string prefix = std::string("button ") + c.button + " ";
        while (std::getline(in, line))
            if (line.starts_with("screen ")) listed = 0, last.clear();
            else if (line.starts_with(prefix)) ++listed, last = line;
        const GameObject* object = g.engine().find(c.button);
        ASSERT_NE(object, nullptr) << c.what;
        std::string shown;
        for (const TracedButton& b : shownButtons(g.engine()))
            if (b.object == object) shown = prefix + std::to_string(b.x) + " " + std::to_string(b.y);
        EXPECT_GE(listed, 2) << c.what << ": it moved, so it is listed again";
        EXPECT_EQ(last, shown) << c.what;
    }
}

} // namespace
} // namespace semailles::app
