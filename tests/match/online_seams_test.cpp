/*
 * Runs an online match in simulated time with a recording object in the place of the networked
 * match, and checks what this engine does around it: touches, turns, notices, the end, the pause
 * menu, the wait for an opponent and a lost connection. A case starts the match with
 * demarrerEnLigne, which fills in the match kind, the network object and this device's colour
 * before the scene starts. As the board then stays empty, a case that needs seeds lays its own
 * position, plays with JouerUnTour and advances the driver. What the engine asked of the network
 * is read back from reseau->calls.
 */
#include "end_positions.h"
#include "match_fixture.h"
#include "match/turn/gestionnaire_partie.h"
#include "recording_hooks.h"

#include "platform/engine/game_object.h"
#include "progress/settings_keys.h"

#include <algorithm>
#include <memory>

namespace semailles::match::testing {
namespace {

namespace keys = progress::keys;
using board::HalfBoard;
using board::Side;
using namespace positions;

// An online match as this engine sees it: the networked match lays the board and starts every move.
class Online : public MatchFixture {
protected:
    // Shared with the engine's OnlineState, so a test can read the recorded calls and change
    // joueurs while the match runs.
    std::shared_ptr<RecordingOnline> reseau = std::make_shared<RecordingOnline>();

    // The order counts: the match kind, the network object and the colour are in place before
    // demarrer starts the scene with them. With rouge true this device plays the Humain side, with
    // false the Bot side. The two names are put on the sides after the start and then lead the
    // turn and victory texts, as in "Bleugame.yourturn".
    void demarrerEnLigne(bool rouge, const MatchSpec& match = MatchSpec::onlineRandom()) {
        config().match = match;
        auto& online = engine().state<OnlineState>();
        online.match = reseau;
        online.isRouge = rouge;
        demarrer(Premier::Humain);
        cote(Side::Humain).nomJoueurOnline = "Rouge";
        cote(Side::Bot).nomJoueurOnline = "Bleu";
    }
    // An online start leaves the board empty, so a position is laid by hand. The turn is set
    // straight on the model, without a move that would have passed it on.
    void poserEtDonnerLaMain(const HalfBoard& humain, const HalfBoard& bot, Side side) {
        poser(humain, bot);
        model().setToMove(side);
    }
    // Compares the whole recorded line, argument included: "envoyerTrou TrouH07" is found,
    // "envoyerTrou" alone would not be. Neither the order nor the number of the calls is checked.
    bool contient(const std::string& call) {
        return std::find(reseau->calls.begin(), reseau->calls.end(), call) != reseau->calls.end();
    }
};


// The start makes a single call, "demarrer", and lays no seeds here. A touch on "TrouH07V" then
// reaches the network under the name without its last letter, and nothing is added to requests().
// The second half gives the turn to the other side, and the touch is still passed on.
TEST_F(Online, TheNetworkedMatchLaysTheBoardAndTouchesGoToIt) {
    demarrerEnLigne(true);
    EXPECT_EQ(reseau->calls, std::vector<std::string>{"demarrer"});
    EXPECT_EQ(plateau(Side::Humain).total(), 0);
    poserEtDonnerLaMain(kGagnant, HalfBoard::fromRows({0, 0, 0, 0, 0, 0, 0, 0}, {2, 2, 0, 0, 0, 0, 0, 0}), Side::Humain);
    toucherTrou(engine(), "TrouH07V");
    EXPECT_TRUE(contient("envoyerTrou TrouH07"));
    EXPECT_TRUE(requests().empty());
    // Every touch goes to the networked match, which alone knows which side is this device's.
    model().setToMove(Side::Bot);
    toucherTrou(engine(), "TrouIA10V");
    EXPECT_TRUE(contient("envoyerTrou TrouIA10"));
    EXPECT_TRUE(requests().empty());
}

// Seen from the blue device: once Humain has played, the turn is Bot's, which is this device's own
// side, so the bot's list of empty holes shows. The timer is not asked for at the moment the turn
// passes but within the next second, hence the further advance.
TEST_F(Online, AfterEachMoveOnlyTheLocalSideMayTouchAndTheTimerRuns) {
    demarrerEnLigne(false);
    poserEtDonnerLaMain(kGagnant, HalfBoard::fromRows({0, 0, 0, 0, 0, 0, 0, 0}, {2, 2, 0, 0, 0, 0, 0, 0}), Side::Humain);
    tp().JouerUnTour(*cote(Side::Humain).trou({0, 7}), Side::Humain);
    ASSERT_TRUE(driver.advanceUntil([&] { return isToMove(Side::Bot); }, 10));
    EXPECT_EQ(driver.text("TextQuiJoueIa"), "Bleugame.yourturn");
    EXPECT_TRUE(driver.visible("listeTrouVideBotS"));
    driver.advance(1);
    EXPECT_TRUE(contient("demarrerMinuteur bot"));
}

// Both halves run on the blue device. A refused move of Bot, the local side, shows the notice,
// which is gone 2 s later. A refused move of Humain, chosen on the other device, shows nothing
// here, and it must leave no move under way, or the engine would stay busy for the moves to come.
TEST_F(Online, ARefusedMoveShowsItsNoticeOnlyOnTheChoosingDevice) {
    demarrerEnLigne(false);
    poserEtDonnerLaMain(kGagnant, HalfBoard::fromRows({0, 1, 0, 0, 0, 0, 0, 0}, {2, 2, 0, 0, 0, 0, 0, 0}), Side::Bot);
    tp().JouerUnTour(*cote(Side::Bot).trou({0, 1}), Side::Bot);
    EXPECT_TRUE(driver.visible("NotificationErreur"));
    driver.advance(2);
    EXPECT_FALSE(driver.visible("NotificationErreur"));

    poserEtDonnerLaMain(HalfBoard::fromRows({1, 0, 0, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0, 0, 0}), kBotBloque, Side::Humain);
    tp().JouerUnTour(*cote(Side::Humain).trou({0, 0}), Side::Humain);
    EXPECT_FALSE(driver.visible("NotificationErreur"));
    EXPECT_FALSE(tp().moveUnderWay());
}

// One end of match seen from one device. The two scores are what this device must have stored
// afterwards, message is the line naming the winner, and resultat is the text of the result shown
// later. PrintTo makes a failing case print its description instead of its bytes.
struct OnlineEnd {
    const char* what;
    bool rouge;
    HalfBoard humain, bot;
    int scoreRouge, scoreBleu;
    const char* message;
    const char* resultat;
    friend void PrintTo(const OnlineEnd& c, std::ostream* os) { *os << c.what; }
};

class OnlineEndOfMatch : public Online, public ::testing::WithParamInterface<OnlineEnd> {};

// Each device shows its own side's end and gets its gold; the win and the defeat are the room's to
// book, on the backend, so neither device counts them.
TEST_P(OnlineEndOfMatch, EachDeviceShowsItsOwnSideBooksNoResultAndBothGetTenGold) {
    const OnlineEnd& t = GetParam();
    // Starting from 20 rather than nothing shows that the 10 gold are added to what was there: 30
    // at the end, whether the device won or lost, and added once.
    settings().setInt(keys::nbGold, 20);
    demarrerEnLigne(t.rouge);
    poserEtDonnerLaMain(t.humain, t.bot, Side::Humain);
    // This one move decides the match: from kGagnant it wins for Humain, from kPerdant it leaves
    // Bot the winner.
    tp().JouerUnTour(*cote(Side::Humain).trou({0, 7}), Side::Humain);
    ASSERT_TRUE(driver.advanceUntil([&] { return partieTerminee(); }, 30));
    EXPECT_EQ(settings().getInt(keys::nombreVictoire), 0) << t.what;
    EXPECT_EQ(settings().getInt(keys::nombreDefaite), 0) << t.what;
    EXPECT_EQ(settings().getInt(keys::scoreRougePartie), t.scoreRouge) << t.what;
    EXPECT_EQ(settings().getInt(keys::scoreBleuPartieJoueur2), t.scoreBleu) << t.what;
    EXPECT_EQ(settings().getInt(keys::nbGold), 30) << t.what;
    // The label depends on the device and the text on the winner: the blue device reads
    // TextQuiJoueIa even when it says "Rougegame.yourvictoiry".
    EXPECT_EQ(driver.text(t.rouge ? "TextQuiJoueHumain" : "TextQuiJoueIa"), t.message) << t.what;
    // The result text is read later than the victory line, after 3.5 s more.
    driver.advance(3.5);
    EXPECT_EQ(driver.text("TextResultat"), t.resultat) << t.what;
    EXPECT_TRUE(contient("finDePartie"));
}


// Two positions, each seen from both devices. A score is stored only where the winner sits:
// kGagnant gives 100 under the red key on the red device, while the same end on the blue device
// leaves both keys at 0. kPerdant mirrors this with the blue key.
INSTANTIATE_TEST_SUITE_P(
    Cases, OnlineEndOfMatch,
    ::testing::Values(
        OnlineEnd{"red wins, on the red device", true, kGagnant, kBotBloque, 100, 0, "Rougegame.yourvictoiry",
                  "game.youwin"},
        OnlineEnd{"red wins, on the blue device", false, kGagnant, kBotBloque, 0, 0, "Rougegame.yourvictoiry",
                  "game.youloose"},
        OnlineEnd{"blue wins, on the red device", true, kPerdant, kBotJouable, 0, 0, "Bleugame.yourvictoiry",
                  "game.youloose"},
        OnlineEnd{"blue wins, on the blue device", false, kPerdant, kBotJouable, 0, 100,
                  "Bleugame.yourvictoiry", "game.youwin"}));

// Online the information pop-up is slower (in over 2 s, back from 4 s, gone at 8 s) and faces each
// player: turned on the blue player's device.
TEST_F(Online, TheInformationPopUpFacesEachPlayerAndTakesItsTime) {
    for (const bool rouge : {true, false}) {
        SCOPED_TRACE(rouge ? "red device" : "blue device");
        demarrerEnLigne(rouge);
        platform::GameObject& popup = *engine().findIncludingInactive("PopUpInfo");
        // Read before the call, since the pop-up moves from here: up by 110, then back to this
        // height.
        const float depart = popup.transform.position.y;
        tp().affichageInfoPopUp("game.waitingfordecision", false);
        EXPECT_EQ(popup.transform.rotation.z, rouge ? 0 : 180);
        // Counted from the call, the checks fall at 2.05, 3.95, 6.05, 7.9 and 8 s: in place at the
        // first two, back at its starting height at the third, still active at the fourth and
        // inactive at the last.
        driver.advance(2.05); // a frame after its slide in
        EXPECT_FLOAT_EQ(popup.transform.position.y, depart + 110);
        driver.advance(1.9);
        EXPECT_FLOAT_EQ(popup.transform.position.y, depart + 110);
        driver.advance(2.1);
        EXPECT_FLOAT_EQ(popup.transform.position.y, depart);
        driver.advance(1.85);
        EXPECT_TRUE(popup.activeSelf());
        driver.advance(0.1);
        EXPECT_FALSE(popup.activeSelf());
    }
}

// Pausing here would not stop the other player, so the time scale stays 1 and the restart button
// is hidden. Leaving takes two presses, the exit and its confirmation; then the room is left, the
// screen turned once and the map loaded. One RecordingDevice serves as both the screen and the
// scenes hook, so it records both effects.
TEST_F(Online, ThePauseMenuKeepsTimeRunningAndOffersOnlyTheExit) {
    auto device = std::make_shared<RecordingDevice>();
    engine().state<MatchHooks>().screen = device;
    engine().state<MatchHooks>().scenes = device;
    demarrerEnLigne(false);
    ASSERT_EQ(driver.press("BoutonPause"), platform::PressResult::Pressed);
    EXPECT_EQ(engine().timeScale(), 1);
    EXPECT_FALSE(driver.visible("BoutonRestart"));
    ASSERT_EQ(driver.press("BoutonExit"), platform::PressResult::Pressed);
    ASSERT_EQ(driver.press("BoutonOuiExit"), platform::PressResult::Pressed);
    EXPECT_TRUE(contient("quitterSalle"));
    EXPECT_EQ(device->paysageGauche_, 1);
    EXPECT_EQ(device->scenes, std::vector<std::string>{"Map"});
}

// While the opponent is awaited the holes are hidden and the empty board shows, without a
// countdown. The number of players is looked at frame by frame: setting joueurs to 2, with no
// other signal, closes the panel on the next frame.
TEST_F(Online, AFriendMatchWaitsForTheOpponentBehindTheSearchPanel) {
    demarrerEnLigne(true);
    EXPECT_EQ(driver.text("TextRechercheJoueur"), "game.textRechercheJoueurOnline");
    EXPECT_FALSE(driver.visible("TextCompteARebours"));
    EXPECT_FALSE(driver.visible("TrouH00"));
    EXPECT_FALSE(driver.visible("TrouIA17"));
    EXPECT_TRUE(driver.visible("PlateauVide"));
    reseau->joueurs = 2;
    driver.frames(1);
    EXPECT_FALSE(driver.visible("PanelRechercheJoueur"));
}

// One outcome of the wait: adversaireArrive says whether a second player joins halfway through the
// countdown.
struct Attente {
    const char* what;
    bool adversaireArrive;
    friend void PrintTo(const Attente& c, std::ostream* os) { *os << c.what; }
};

class ZoneAttack : public Online, public ::testing::WithParamInterface<Attente> {};

// The countdown starts at 120 and reads 60 after 60 s. The second player, if there is one, joins
// at that point, so the last 60 s show either the countdown running out or an arrival that cancels
// it.
TEST_P(ZoneAttack, WithoutADefenderWithinTwoMinutesTheAttackIsPlayedAgainstTheComputer) {
    auto device = std::make_shared<RecordingDevice>();
    engine().state<MatchHooks>().scenes = device;
    demarrerEnLigne(true, MatchSpec::mapAttack(7, actionOnline::Attaquer, typeAttque::Eclair, 3));
    EXPECT_TRUE(config().isRandom());
    EXPECT_EQ(driver.text("TextRechercheJoueur"), "game.textRechercheJoueurOnlineMap");
    EXPECT_EQ(driver.text("TextCompteARebours"), "120");
    driver.advance(60);
    EXPECT_EQ(driver.text("TextCompteARebours"), "60");
    if (GetParam().adversaireArrive) reseau->joueurs = 2;
    driver.advance(60);
    // With two players, the full two minutes pass without a scene load and the match stays online.
    if (GetParam().adversaireArrive) {
        EXPECT_TRUE(device->scenes.empty());
        EXPECT_TRUE(config().isOnline());
        return;
    }
    // When time runs out the match scene is loaded again, now against the computer. The
    // specification keeps the zone, the action, the attack type and the difficulty of 3, so it
    // still counts as a map match, and the room is left.
    EXPECT_EQ(device->scenes, std::vector<std::string>{"Jeu"});
    EXPECT_FALSE(config().isOnline());
    EXPECT_TRUE(config().isSinglePlayer());
    EXPECT_TRUE(config().isModeMap());
    EXPECT_EQ(config().match, MatchSpec::mapAttack(7, actionOnline::Attaquer, typeAttque::Eclair, 3).withComputer());
    EXPECT_TRUE(contient("quitterSalle"));
}

INSTANTIATE_TEST_SUITE_P(Cases, ZoneAttack,
                         ::testing::Values(Attente{"nobody comes", false}, Attente{"a defender comes", true}));

// Checked from the blue device: the first name goes to the Humain label and the second to the Ia
// label, which is turned by 180 degrees.
TEST_F(Online, ThePlayersNamesShowOnBothDevices) {
    demarrerEnLigne(false);
    changerOrientationTexteOnline(engine(), "Rouge", "Bleu");
    EXPECT_EQ(driver.text("TextHumain"), "<b> Rouge </b>");
    EXPECT_EQ(driver.text("TextIa"), "<b> Bleu </b>");
    EXPECT_EQ(engine().findIncludingInactive("TextIa")->transform.rotation.z, 180);
}

// Nothing may happen before the notice has had its time: at 5.9 s it is still up and no scene has
// been asked for. At 6 s it goes, the room is left, the screen is turned once and the map is
// loaded. The notice is turned by 180 degrees because this is the blue device.
TEST_F(Online, ALostConnectionShowsItsNoticeForSixSecondsThenLeavesForTheMap) {
    auto device = std::make_shared<RecordingDevice>();
    engine().state<MatchHooks>().screen = device;
    engine().state<MatchHooks>().scenes = device;
    demarrerEnLigne(false);
    platform::GameObject& popup = *engine().findIncludingInactive("PopUpInfo");
    tp().affichageInfoPopUpPlantage("game.opponentleft", "Bleu");
    EXPECT_EQ(driver.text("TextPopUpInfo"), "<b>game.opponentleft</b>");
    EXPECT_EQ(popup.transform.rotation.z, 180);
    driver.advance(5.9);
    EXPECT_TRUE(popup.activeSelf());
    EXPECT_TRUE(device->scenes.empty());
    driver.advance(0.1);
    EXPECT_FALSE(popup.activeSelf());
    EXPECT_TRUE(contient("quitterSalle"));
    EXPECT_EQ(device->paysageGauche_, 1);
    EXPECT_EQ(device->scenes, std::vector<std::string>{"Map"});
}

} // namespace
} // namespace semailles::match::testing
