// The map in the whole game: its zones as the terminal lists them, and an attack with no multiplayer
// service wired: the match waits 120 s for a defender, plays the computer at the zone's level, and the
// win reaches the backend with the attack's bonus when the map opens again.
#include "app/game/game_wiring.h"
#include "app/game/human_turn.h"
#include "end_positions.h"
#include "map_fixture.h"
#include "match/model/match_board.h"
#include "match/model/seed_pool.h"
#include "match/turn/partie_state.h"

#include "app/game/terminal/text_front_end.h"
#include "frontend/accounts/init_notification.h"
#include "frontend/accounts/reception_notifications.h"
#include "frontend/menus/scene_names.h"
#include "platform/services/push.h"

#include <sstream>

namespace semailles::frontend::testing {
namespace {

using platform::PressResult;

// Keeps each payload given to send, in order, for the test to read. The two callbacks are dropped
// uncalled, so no subscriber id and no opened alert ever comes in through this service.
struct RecordingPush final : platform::PushService {
    std::vector<std::string> sent;
    void requestIds(std::function<void(std::string, std::string)>) override {}
    void send(const std::string& payload) override { sent.push_back(payload); }
    void onOpened(std::function<void(const std::string&)>) override {}
};

// The order of the first two fields matters: avecHttp sets http while driver is being built, so
// http has to be declared first. Declared after driver, its nullptr initializer would run later
// and wipe the pointer.
class MapInTheWholeGame : public ::testing::Test {
  protected:
    platform::ScriptedHttpClient* http = nullptr;
    platform::HeadlessDriver driver{avecHttp(http)};

    platform::SettingsStore& settings() { return driver.engine().settings(); }
    match::MatchConfig& config() { return driver.engine().state<match::MatchConfig>(); }
};

TEST_F(MapInTheWholeGame, TheTerminalListsEveryZoneWithItsHolderGaugeAndLock) {
    // The settings are written before the game is wired and the map loaded, so the scene finds
    // them at its start.
    settings().setString(keys::hommage, "done");
    settings().setString(keys::IsPersonnageBrief, "ok");
    settings().setString(keys::blason, "Bleu");
    app::wireGame(driver.engine(), SEMAILLES_SOURCE_ASSETS, app::Device::recording());
    ASSERT_TRUE(driver.loadScene(kSceneMap));
    auto zones = carteInitiale();
    // The flag is the text "false", not a bool, and shows on the terminal as the "Locked" ending.
    zones[0].isactiver = "false";
    // The player is Bleu, so a zone held by Rouge is one to take back: its panel offers "Retake".
    // The gauge is a fraction, 0.25 being printed as 25%.
    zones[4].royaumeactuelle = "Rouge";
    zones[4].etatjauge = 0.25;
    // Loading the map sends the request for the zones, so the answer can only be given after
    // loadScene. The second that follows lets the map take it in.
    http->answerBody(enJson(zones));
    driver.advance(1);
    std::ostringstream out;
    app::TextFrontEnd terminal(driver.engine(), out);
    const std::string screen = terminal.screen();
    EXPECT_NE(screen.find("] Mont Yakoma — Red 100% — Locked\n"), std::string::npos) << screen;
    // The searched text runs from the closing bracket to the line break. What stands inside the
    // brackets is left open, while a "Locked" after the percentage would make the search fail.
    EXPECT_NE(screen.find("] Gué de Kisoko — Red 25%\n"), std::string::npos);
    EXPECT_NE(screen.find("] Port Talimbi — Blue 100%\n"), std::string::npos);

    // A zone's panel lists its texts and its buttons; the flags under it are not offered.
    ASSERT_EQ(driver.press(carte::drapeau(4)), PressResult::Pressed);
    const std::string panel = terminal.screen();
    EXPECT_NE(panel.find("Gué de Kisoko\n"), std::string::npos) << panel;
    EXPECT_NE(panel.find("Victories needed to conquer: 20\n"), std::string::npos);
    EXPECT_NE(panel.find("] Retake\n"), std::string::npos);
    EXPECT_EQ(panel.find("] Port Talimbi"), std::string::npos);
}

TEST_F(MapInTheWholeGame, TheBackKeyClosesWhatIsOpenOverTheMapBeforeLeavingIt) {
    settings().setString(keys::hommage, "done");
    settings().setString(keys::IsPersonnageBrief, "ok");
    settings().setString(keys::blason, "Rouge");
    app::wireGame(driver.engine(), SEMAILLES_SOURCE_ASSETS, app::Device::recording());
    ASSERT_TRUE(driver.loadScene(kSceneMap));
    http->answerBody(enJson(carteInitiale()));
    // The flags can be pressed only some time after the zones arrive, hence the wait of up to 5 s.
    ASSERT_TRUE(driver.advanceUntil([&] { return driver.interactable(carte::drapeau(12)); }, 5));
    ASSERT_EQ(driver.press(carte::drapeau(12)), PressResult::Pressed);
    ASSERT_EQ(driver.press(carte::BtnActionZone), PressResult::Pressed);
    // Each press of the back key undoes one layer: the attack panel first, then the zone's panel,
    // and the map itself only when nothing is left open over it.
    driver.back();
    driver.frames(1);
    EXPECT_FALSE(driver.visible(carte::PanelAttaque));
    EXPECT_FALSE(config().isModeMap()) << "nothing launched";
    EXPECT_TRUE(driver.visible(carte::PanelInfoZone));
    driver.back();
    driver.frames(1);
    EXPECT_FALSE(driver.visible(carte::PanelInfoZone));
    EXPECT_TRUE(driver.interactable(carte::drapeau(3)));
    EXPECT_EQ(driver.engine().activeScene().name(), kSceneMap);
    driver.back();
    ASSERT_TRUE(
        driver.advanceUntil([&] { return driver.engine().activeScene().name() == kSceneMainMenu; }, 5));
}

TEST_F(MapInTheWholeGame, AnOpenedAlertLeadsToItsAttackRoom) {
    app::wireGame(driver.engine(), SEMAILLES_SOURCE_ASSETS, app::Device::recording());
    ASSERT_TRUE(driver.loadScene(kSceneMap));
    // The zones request is left unanswered here: the alert is taken in without them. The room name
    // is kept whole, with the zone number still in front of the player's name.
    driver.engine().state<OuvertureAlerte>().rejoindreSalleAttaque(7, "7Kofi");
    const auto& alerte = driver.engine().state<InitNotificationState>();
    EXPECT_EQ(alerte.nomZoneFromOneSignal, "7Kofi");
    EXPECT_EQ(alerte.numZone, 7);
    EXPECT_NE(driver.engine().find("InitNotification"), nullptr);
}

TEST_F(MapInTheWholeGame, NoDefenderComesSoTheZoneIsPlayedAgainstTheComputerAndItsWinReachesTheBackend) {
    auto& e = driver.engine();
    settings().setString(keys::hommage, "done");
    settings().setString(keys::IsPersonnageBrief, "ok");
    settings().setString(keys::blason, "Rouge");
    settings().setInt(keys::nbGold, 40);
    settings().setInt(keys::kpa, 2);
    app::wireGame(e, SEMAILLES_SOURCE_ASSETS, app::Device::recording());
    auto push = std::make_shared<RecordingPush>();
    // Set after wireGame, so the wiring cannot replace it, and before the attack that sends the
    // alert. The test keeps its own shared pointer to read what was sent.
    e.state<platform::PushAccess>().service = push;
    ASSERT_TRUE(driver.loadScene(kSceneMap));
    http->answerBody(enJson(carteInitiale()));
    ASSERT_TRUE(driver.advanceUntil([&] { return driver.interactable(carte::drapeau(12)); }, 5));
    ASSERT_EQ(driver.press(carte::drapeau(12)), PressResult::Pressed);
    ASSERT_EQ(driver.press(carte::BtnActionZone), PressResult::Pressed);
    ASSERT_EQ(driver.press(carte::BtnMeteore), PressResult::Pressed);
    // Launching the Meteorite costs 25 gold and one kpa: 40 becomes 15 and 2 becomes 1, before any
    // opponent is found.
    EXPECT_EQ(settings().getInt(keys::nbGold), 15);
    EXPECT_EQ(settings().getInt(keys::kpa), 1);
    http->answerBody(R"([{"idonesignal":"id-a"}])"); // the blue subscribers of the zone
    // The alert needs the ids from the answer above, so it is sent only once that answer has been
    // handled.
    ASSERT_TRUE(driver.advanceUntil([&] { return !push->sent.empty(); }, 5));
    const auto alerte = nlohmann::json::parse(push->sent[0]);
    EXPECT_EQ(alerte["include_player_ids"], nlohmann::json::array({"id-a"}));
    // A room is named by the zone number followed by the attacker's name, as in "7Kofi" above.
    // With no name, the number stands alone.
    EXPECT_EQ(alerte["data"]["nomRoom"], "12") << "an attacker without a games-service name";
    EXPECT_EQ(alerte["contents"]["en"],
              "Player 1 is attacking an area you're defending. Be the first to confront him");

    ASSERT_TRUE(driver.advanceUntil([&] { return driver.visible("PanelRechercheJoueur"); }, 10));
    EXPECT_TRUE(config().isOnline());
    // While the search shows, no computer's name and no board: the opponent brings both.
    driver.frames(2);
    EXPECT_EQ(driver.text("TextIa"), "");
    EXPECT_TRUE(driver.visible("PlateauVide"));
    EXPECT_EQ(e.state<match::MatchBoard>().half(board::Side::Humain).total(), 0);
    // Sixty seconds here and up to 70 more below make 130, enough to pass the 120 s wait with some
    // slack.
    driver.advance(60);
    EXPECT_TRUE(driver.visible("PanelRechercheJoueur")) << "still waiting at 60 s";
    ASSERT_TRUE(driver.advanceUntil([&] { return !config().isOnline() && driver.visible("TrouH00"); }, 70));
    // The match against the computer says why.
    ASSERT_TRUE(driver.advanceUntil([&] { return driver.visible("TextQuiJoueHumain"); }, 3));
    // rfind with position 0 can match only at the very start, so a result of 0 means the text
    // begins with this line. What follows it is left open.
    EXPECT_EQ(driver.text("TextQuiJoueHumain").rfind("Nobody came to play: you play the computer.\n", 0), 0u)
        << driver.text("TextQuiJoueHumain");
    EXPECT_TRUE(config().isModeMap());
    EXPECT_TRUE(config().isSinglePlayer());
    EXPECT_EQ(config().match, match::MatchSpec::mapAttack(12, match::actionOnline::Attaquer, match::typeAttque::Meteorite, 2)
                                 .withComputer())
        << "the attack level of Pont des Pêcheurs";

    // The player wins the zone match; the next opening of the map sends it with the Meteorite's bonus.
    ASSERT_TRUE(driver.advanceUntil([&] { return app::humanMayTouch(e); }, 60));
    // Once the player may touch the board, its seeds are replaced by a known position, 8 columns
    // by 2 rows on each side: kGagnant for the player and kBotBloque for the computer. From there
    // the single press on TrouH07V is enough to end the match.
    match::r_initialiserListePion(e);
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 2; ++r) {
            match::initialiserPionDansTrou(e, board::Side::Humain, {r, c},
                                           match::testing::positions::kGagnant.at(r, c));
            match::initialiserPionDansTrou(e, board::Side::Bot, {r, c},
                                           match::testing::positions::kBotBloque.at(r, c));
        }
    match::AffichageNombrePion(e);
    ASSERT_EQ(driver.press("TrouH07V"), PressResult::Pressed);
    ASSERT_TRUE(driver.advanceUntil([&] { return e.state<match::PartieState>().partieTerminee; }, 30));
    // The win is first kept in the settings, as a count of 1 and the zone's number, and goes to
    // the backend only when the map opens.
    EXPECT_EQ(settings().getInt(keys::scoreMapZone), 1);
    EXPECT_EQ(settings().getInt(keys::numZoneEnCours), 12);
    ASSERT_TRUE(driver.loadScene(kSceneMap));
    // The map sends other requests too, so all the posts are searched rather than the last one.
    // The stored win of 1 goes out as inc=11, the Meteorite adding 10.
    bool envoye = false;
    for (const auto& post : http->posts())
        envoye |= post.body == "methode=incScoreRougeZone&numero=12&inc=11";
    EXPECT_TRUE(envoye);
    EXPECT_TRUE(settings().hasKey(keys::scoreMapZone)) << "kept until the backend answers";
    // Several requests may be waiting, and each answer gets a frame to be handled. The limit of 20
    // rounds keeps a scene that goes on asking from holding the test forever.
    for (int i = 0; i < 20 && http->waiting() > 0; ++i) {
        http->answerBody("True");
        driver.frames(1);
    }
    EXPECT_FALSE(settings().hasKey(keys::scoreMapZone));
}

} // namespace
} // namespace semailles::frontend::testing
