// An attack from the whole game's hub with no multiplayer service wired: the match scene waits 120 s
// for a defender, then the zone is played against the computer at its difficulty.
#include "app/game/game_wiring.h"
#include "map_fixture.h"

#include "frontend/menus/scene_names.h"

namespace semailles::frontend::testing {
namespace {

using platform::PressResult;

// The driver's initializer calls options(), which sets http. Members are initialized in the order
// they are declared, so http has to stay above driver: placed below, its nullptr initializer would
// run afterwards and erase the pointer.
class AttackWithoutRooms : public ::testing::Test {
  protected:
    platform::ScriptedHttpClient* http = nullptr;
    platform::HeadlessDriver driver{options()};

    platform::HeadlessOptions options() {
        platform::HeadlessOptions o;
        // Ownership moves into the options, and the raw pointer is kept so that the test can
        // script answers later.
        auto scripted = std::make_unique<platform::ScriptedHttpClient>();
        http = scripted.get();
        o.http = std::move(scripted);
        return o;
    }
    platform::SettingsStore& settings() { return driver.engine().settings(); }
    match::MatchConfig& config() { return driver.engine().state<match::MatchConfig>(); }
};

TEST_F(AttackWithoutRooms, NoDefenderComesSoTheZoneIsPlayedAgainstTheComputer) {
    auto& e = driver.engine();
    settings().setString(keys::hommage, "done");
    settings().setString(keys::IsPersonnageBrief, "ok");
    settings().setString(keys::blason, "Rouge");
    settings().setInt(keys::nbGold, 40);
    settings().setInt(keys::kpa, 2);
    app::wireGame(e, SEMAILLES_SOURCE_ASSETS, app::Device::Recording);
    ASSERT_TRUE(driver.loadScene(kSceneMap));
    http->answerBody(enJson(carteInitiale()));
    ASSERT_TRUE(driver.advanceUntil([&] { return driver.interactable(carte::drapeau(12)); }, 5));
    ASSERT_EQ(driver.press(carte::drapeau(12)), PressResult::Pressed);
    ASSERT_EQ(driver.press(carte::BtnActionZone), PressResult::Pressed);
    ASSERT_EQ(driver.press(carte::BtnMeteore), PressResult::Pressed);
    // The attack costs 25 gold and one point: 40 - 25 = 15 and 2 - 1 = 1.
    EXPECT_EQ(settings().getInt(keys::nbGold), 15);
    EXPECT_EQ(settings().getInt(keys::kpa), 1);
    http->answerBody("[]"); // nobody to alert

    ASSERT_TRUE(driver.advanceUntil([&] { return driver.visible("PanelRechercheJoueur"); }, 10));
    EXPECT_TRUE(config().isOnline);
    // The wait is checked at its halfway point, then given up to 70 s more. Together that is 130
    // s, enough to pass the 120 s limit with a small margin.
    driver.advance(60);
    EXPECT_TRUE(driver.visible("PanelRechercheJoueur")) << "still waiting at 60 s";
    // Both conditions are needed: the match has to stop being online, and the board has to be on
    // screen.
    ASSERT_TRUE(driver.advanceUntil([&] { return !config().isOnline && driver.visible("TrouH00"); }, 70));
    EXPECT_TRUE(config().isModeMap);
    EXPECT_TRUE(config().isSinglePlayer);
    EXPECT_EQ(config().attaqueType, match::typeAttque::Meteorite);
    // The zone and its level were recorded when the attack was launched, and they must survive the
    // wait and the change of opponent, since the computer plays at that level.
    const auto& map = e.state<match::MapMatch>();
    EXPECT_TRUE(map.isMap);
    EXPECT_EQ(map.numZone, 12);
    EXPECT_EQ(map.niveauDifficulte, 2) << "the attack level of Pont des Pêcheurs";
}

} // namespace
} // namespace semailles::frontend::testing
