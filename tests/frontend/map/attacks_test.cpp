// Launching a zone's action and paying for the attack.
#include "map_fixture.h"

#include "frontend/lang/lang.h"

namespace semailles::frontend::testing {
namespace {

using platform::PressResult;
using platform::RoomValue;

// Every test here starts on an open map with a named player who can afford an attack: 100 gold and
// 3 attack points.
class Attacks : public MapFixture {
  protected:
    // GoogleTest calls only this override, so the base set-up has to be called by hand, and first.
    void SetUp() override {
        MapFixture::SetUp();
        settings().setInt(keys::nbGold, 100);
        settings().setInt(keys::kpa, 3);
        settings().setString(keys::pseudoJoueurFromGoogle, "joueur7");
        ouvrirAvec(carteInitiale());
    }
};

TEST_F(Attacks, LaunchingAZoneRecordsItsActionAndLevelForTheAttack) {
    // Launching fills MapMatch only; MatchConfig becomes a map match later, when an attack type is
    // paid for.
    lancer(12); // a blue border zone, attacked by a red player
    EXPECT_TRUE(driver.visible(carte::PanelAttaque));
    EXPECT_FALSE(config().isModeMap()) << "nothing is paid yet";
    const auto& map = engine().state<match::MapMatch>();
    EXPECT_EQ(map.action, match::actionOnline::Attaquer);
    // This level is carried into the match: it is the last argument of the mapAttack that the
    // Eclair test expects for the same zone.
    EXPECT_EQ(map.niveauDifficulte, 2);
    EXPECT_EQ(map.numZone, 12);
    EXPECT_EQ(achievements->calls.back(), "letsconquerTheWorld");
}

TEST_F(Attacks, ClosingTheOptionsLaunchesNothing) {
    lancer(12);
    EXPECT_FALSE(driver.interactable(carte::drapeau(3))) << "the other flags wait while a panel is open";
    EXPECT_TRUE(driver.interactable(carte::drapeau(12)));
    // Closing goes back one step, to the zone's panel, so a second close is needed before the
    // other flags can be pressed again.
    ASSERT_EQ(driver.press(carte::BtnFermerAttaque), PressResult::Pressed);
    EXPECT_FALSE(config().isModeMap()) << "a classic match must not take the zone's level";
    EXPECT_TRUE(driver.visible(carte::PanelInfoZone));
    ASSERT_EQ(driver.press(carte::BtnFermerZone), PressResult::Pressed);
    EXPECT_FALSE(driver.visible(carte::PanelDesactiverIz));
    EXPECT_TRUE(driver.interactable(carte::drapeau(3)));
}

TEST_F(Attacks, AnEclairOpensTheAttackRoomNamedAfterZoneAndAttacker) {
    // The draws are taken in the order queued, so they must be in place before the launch: 5 ends
    // up as planHumainMap 5, 0 as planBotMap 2, and 1 as the Avion variant.
    for (int draw : {5, 0, 1})
        driver.random().queueInt(draw); // both layouts, then the variant
    lancer(12);
    ASSERT_EQ(driver.press(carte::BtnEclair), PressResult::Pressed);
    // An Eclair costs 10 gold and one attack point: 100 becomes 90 and 3 becomes 2.
    EXPECT_EQ(settings().getInt(keys::nbGold), 90);
    EXPECT_EQ(settings().getInt(keys::kpa), 2);
    EXPECT_EQ(config().match, match::MatchSpec::mapAttack(12, match::actionOnline::Attaquer, match::typeAttque::Eclair, 2));
    EXPECT_TRUE(config().isOnline() && config().isRandom() && config().isModeMap());
    EXPECT_FALSE(config().isSinglePlayer());
    EXPECT_EQ(config().modeChoisi, match::Mode::Avion);
    // The same two layouts must appear in the room's ph and pb below, so that both players set up
    // the same boards.
    EXPECT_EQ(settings().getInt(keys::planHumainMap), 5);
    EXPECT_EQ(settings().getInt(keys::planBotMap), 2);
    ASSERT_EQ(room->opened.size(), 1u);
    const auto& salle = room->opened[0];
    // The zone number followed directly by the attacker's name: 12 and joueur7.
    EXPECT_EQ(salle.name, "12joueur7");
    EXPECT_EQ(salle.maxPlayers, 2);
    EXPECT_TRUE(salle.cleanupCacheOnLeave);
    EXPECT_EQ(salle.properties.at("m"), RoomValue(std::string("Avion")));
    EXPECT_EQ(salle.properties.at("ph"), RoomValue(std::int64_t{5}));
    EXPECT_EQ(salle.properties.at("pb"), RoomValue(std::int64_t{2}));
    EXPECT_EQ(salle.properties.at("r"), RoomValue(true));
    // Every property is also published to the lobby, so a defender can read the variant and
    // layouts from the room list before joining.
    EXPECT_EQ(salle.lobbyProperties, (std::vector<std::string>{"m", "ph", "pb", "r"}));
    // The alert asks for the other team's subscribers of the zone.
    EXPECT_EQ(posts("getAbonnesByZone"),
              std::vector<std::string>{"methode=getAbonnesByZone&numero=12&equipe=Bleu"});
    http->answerBody(R"([{"idonesignal":"id-a"},{"idonesignal":"id-b"}])");
    // The recipients come from the server's answer, so the alert can only be complete after these
    // frames have delivered it.
    driver.frames(2);
    ASSERT_EQ(alerts->sent.size(), 1u);
    EXPECT_EQ(alerts->sent[0].numZone, 12);
    EXPECT_EQ(alerts->sent[0].nomRoom, "12joueur7");
    EXPECT_EQ(alerts->sent[0].attaquant, "joueur7");
    EXPECT_EQ(alerts->sent[0].destinataires, (std::vector<std::string>{"id-a", "id-b"}));
}

TEST_F(Attacks, ExactlyTenGoldAndOnePointPayForAnEclairAndTheGoldIsTestedFirst) {
    // Exactly the price of an Eclair: both balances must reach 0, so the test for enough has to
    // accept equality.
    settings().setInt(keys::nbGold, 10);
    settings().setInt(keys::kpa, 1);
    lancer(12);
    ASSERT_EQ(driver.press(carte::BtnEclair), PressResult::Pressed);
    EXPECT_EQ(settings().getInt(keys::nbGold), 0);
    EXPECT_EQ(settings().getInt(keys::kpa), 0);
    // The launched attack holds the options until its match; a second press pays nothing.
    EXPECT_EQ(driver.press(carte::BtnFleche), PressResult::NotInteractable);
    EXPECT_EQ(room->opened.size(), 1u);
    // Back on the map with neither gold nor points, a Fleche is refused for its gold.
    http->answerBody("[]"); // the attack's subscribers
    // Lets the attack's request take its answer before the map is opened again.
    driver.frames(2);
    ouvrirAvec(carteInitiale());
    lancer(12);
    ASSERT_EQ(driver.press(carte::BtnFleche), PressResult::Pressed);
    // Gold and points are both at 0 by now, so either refusal would apply; the message shows that
    // gold is tested first.
    EXPECT_EQ(messageCarte(), "Not enough gold for this attack.");
    EXPECT_EQ(room->opened.size(), 1u);
}

TEST_F(Attacks, WithoutAttackPointsEveryTypeIsRefusedAndNothingIsSpent) {
    // Set after the map has opened, so the refusal depends on the balance being read later than
    // that.
    settings().setInt(keys::kpa, 0);
    lancer(12);
    // A refusal leaves the options open and usable, which is why each press in turn still counts
    // as Pressed.
    for (const char* type : {carte::BtnFleche, carte::BtnEclair, carte::BtnMeteore}) {
        ASSERT_EQ(driver.press(type), PressResult::Pressed);
        EXPECT_EQ(
            messageCarte(),
            "You have no attack points left. Wait for them to come back, or watch a video to save time.")
            << type;
    }
    EXPECT_EQ(settings().getInt(keys::nbGold), 100);
    EXPECT_EQ(settings().getInt(keys::kpa), 0);
    EXPECT_TRUE(room->opened.empty());
    // A refused attack must not alert anyone either: the subscribers are not even requested.
    EXPECT_TRUE(posts("getAbonnesByZone").empty());
}

TEST_F(Attacks, AnAttackerWithoutANameGivesTheRoomTheZoneNumberAlone) {
    settings().setString(keys::pseudoJoueurFromGoogle, "");
    settings().setString(keys::blason, "Bleu");
    // The name and team have changed since the set-up opened the map, so it is opened again for a
    // blue player; the team asked for below therefore becomes Rouge.
    ouvrirAvec(carteInitiale());
    lancer(11); // a red border zone
    ASSERT_EQ(driver.press(carte::BtnFleche), PressResult::Pressed);
    ASSERT_EQ(room->opened.size(), 1u);
    EXPECT_EQ(room->opened[0].name, "11");
    EXPECT_EQ(posts("getAbonnesByZone"),
              std::vector<std::string>{"methode=getAbonnesByZone&numero=11&equipe=Rouge"});
    http->answerBody("[]");
    driver.frames(2);
    ASSERT_EQ(alerts->sent.size(), 1u);
    // The missing name is handled in two ways: the alert shows a default name, while the room name
    // simply leaves it out.
    EXPECT_EQ(alerts->sent[0].attaquant, "Player 1");
    EXPECT_EQ(alerts->sent[0].nomRoom, "11");
    // An empty list of subscribers still produces the alert, just without recipients.
    EXPECT_TRUE(alerts->sent[0].destinataires.empty());
}

TEST_F(Attacks, TheAlertIsSentEvenOnceTheMapHasGone) {
    lancer(12);
    ASSERT_EQ(driver.press(carte::BtnMeteore), PressResult::Pressed);
    // This scene exists only to take the map's place before the answer arrives, so the pending
    // alert must not rely on any object of the map scene.
    engine().registry().add("Ailleurs", [](platform::Scene& scene) { scene.createObject("Vide"); });
    ASSERT_TRUE(driver.loadScene("Ailleurs"));
    http->answerBody(R"([{"idonesignal":"id-a"}])");
    driver.frames(2);
    EXPECT_EQ(alerts->sent.size(), 1u);
}

class AttackLanguages : public MapFixture, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        // Chosen before the base set-up and the opening of the map, so that the map's texts are
        // already in this language when they are made.
        engine().state<LangState>().langueChoisie = GetParam();
        MapFixture::SetUp();
        ouvrirAvec(carteInitiale());
    }
};

// The action is checked as an enum value and the label through Lang::Get, so deriving the action
// from the translated label would show up here.
TEST_P(AttackLanguages, TheActionLaunchedIsTheButtonsWhateverTheLanguage) {
    lancer(20); // blue, attacked by red
    EXPECT_EQ(engine().state<match::MapMatch>().action, match::actionOnline::Attaquer);
    EXPECT_EQ(driver.text(carte::BtnActionZone), Lang::Get(engine(), "game.map.attaquer"));
    ASSERT_EQ(driver.press(carte::BtnFermerAttaque), PressResult::Pressed);
    // Both panels must be closed first, since the other flags cannot be pressed while one is open.
    ASSERT_EQ(driver.press(carte::BtnFermerZone), PressResult::Pressed);
    lancer(3); // red, held by red
    EXPECT_EQ(engine().state<match::MapMatch>().action, match::actionOnline::Defendre);
    EXPECT_EQ(driver.text(carte::BtnActionZone), Lang::Get(engine(), "game.map.defendre"));
}

// These are the names LangState uses for the languages, not the lang.xx file names.
INSTANTIATE_TEST_SUITE_P(Languages, AttackLanguages,
                         ::testing::Values("French", "English", "Spanish", "Japanese", "Russian"));

} // namespace
} // namespace semailles::frontend::testing
