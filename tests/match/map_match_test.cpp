/*
 * Plays matches for a map zone against the computer and checks their setup, their booking and the
 * absence of a free replay. demarrerCarte queues the random draws and loads the scene, then gagner
 * forces a win from a prepared position. The tests read the zone keys, the classic win count and
 * the recorded achievements afterwards. Keys that affect the booking are stored before the match
 * starts.
 */
#include "end_positions.h"
#include "match_fixture.h"
#include "recording_hooks.h"

#include "board/layouts.h"
#include "match/config/match_config.h"
#include "match/scene/jeu_names.h"
#include "progress/settings_keys.h"

#include <memory>

namespace semailles::match::testing {
namespace {

namespace keys = progress::keys;
using board::HalfBoard;
using board::Side;

// Both helpers return void because ASSERT macros need it. A failed assertion leaves the helper,
// not the test that called it.
class MapMatchAgainstTheComputer : public MatchFixture {
protected:
    std::shared_ptr<RecordingAchievements> achievements = std::make_shared<RecordingAchievements>();

    // A zone match: the computer's name, a random layout for each side, then who starts (and the variant).
    void demarrerCarte(int layoutHumain, int layoutBot, Premier premier) {
        engine().state<MatchHooks>().achievements = achievements;
        config().match = MatchSpec::mapAttack(7, actionOnline::Defendre, typeAttque::Fleche, 1).withComputer();
        registerJeuScene(engine());
        // Draws are consumed in the order they are queued, so this list must follow the order in
        // which the scene asks for them, and must be filled before the scene loads.
        for (int draw : {0, layoutHumain, layoutBot, static_cast<int>(premier)}) driver.random().queueInt(draw);
        ASSERT_TRUE(driver.loadScene(kSceneJeu));
        driver.frames(1);
    }

    void gagner() {
        poser(positions::kGagnant, positions::kBotBloque);
        ASSERT_EQ(toucher(Side::Humain, {0, 7}), platform::PressResult::Pressed);
        ASSERT_TRUE(driver.advanceUntil([&] { return partieTerminee(); }, 30));
    }
};

TEST_F(MapMatchAgainstTheComputer, EachSideGetsItsOwnRandomLayoutAndTheFirstDrawSetsTheVariant) {
    demarrerCarte(1, 5, Premier::Bot);
    EXPECT_EQ(plateau(Side::Humain), board::randomLayout(2));
    EXPECT_EQ(plateau(Side::Bot), board::randomLayout(5));
    EXPECT_EQ(config().modeChoisi, board::Mode::Avion);
    // The zone's difficulty decides the computer's depth.
    settings().setInt(keys::nombreVictoire, 40);
    // The bot starts here, so the first recorded move is its own. Forty classic wins are stored by
    // now, yet the level shown must remain the 1 given to mapAttack.
    ASSERT_TRUE(driver.advanceUntil([&] { return !engine().state<TraitementsState>().coupsDeLaPartie.empty(); }, 10));
    EXPECT_EQ(driver.text("TextScoreFixe"), "game.cpulevel: 1");
}

// A zone is played again only by paying for another attack: neither the end of the match nor the pause menu
// offers it again, so one attack gives at most one zone win.
TEST_F(MapMatchAgainstTheComputer, AZoneMatchIsNotOfferedAgainForFree) {
    settings().setInt(keys::kpa, 3);
    demarrerCarte(3, 3, Premier::Humain);
    ASSERT_EQ(driver.press(jeu::BoutonPause), platform::PressResult::Pressed);
    EXPECT_FALSE(driver.visible(jeu::BoutonRestart));
    EXPECT_TRUE(driver.visible(jeu::BoutonExit));
    ASSERT_EQ(driver.press(jeu::BoutonResume), platform::PressResult::Pressed);
    gagner();
    // Well past the 3.5 seconds after which a classic match shows its replay panel, so a panel
    // that was merely late would be caught.
    driver.advance(10);
    EXPECT_FALSE(driver.visible(jeu::PanelRejouer));
    EXPECT_EQ(settings().getInt(keys::scoreMapZone), 1);
    EXPECT_EQ(settings().getInt(keys::numZoneEnCours), 7);
}

// The zone score and zone number before and after a win. When scoreExiste is false the score key
// is never written and score is ignored, which separates a missing score from a stored one.
struct ZoneCase {
    const char* what;
    bool scoreExiste;
    int score;
    int kpa;
    int scoreApres;
    int zoneApres;
    friend void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.what; }
};

class ZoneBooking : public MapMatchAgainstTheComputer, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(ZoneBooking, AWonZoneMatchIsKeptForTheMap) {
    const ZoneCase& t = GetParam();
    if (t.scoreExiste) settings().setInt(keys::scoreMapZone, t.score);
    // Differs from the zone being played, 7, so the test can tell whether the booking rewrote it.
    settings().setInt(keys::numZoneEnCours, 3);
    settings().setInt(keys::kpa, t.kpa);
    demarrerCarte(3, 3, Premier::Humain);
    gagner();
    // The classic win counts in all three cases, even when the zone itself is not booked.
    EXPECT_EQ(settings().getInt(keys::nombreVictoire), 1);
    EXPECT_EQ(settings().getInt(keys::scoreMapZone), t.scoreApres) << t.what;
    EXPECT_EQ(settings().getInt(keys::numZoneEnCours), t.zoneApres) << t.what;
    const auto& calls = achievements->calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "premiereDefenseZone"), calls.end());
    EXPECT_EQ(calls.back(), "victoiresEtNiveau 1") << "the win counted once booked";
}

// A first win is booked without attack points: no score becomes 1. After that points are needed:
// with 4 of them 2 becomes 3 and the zone becomes 7, while with 0 the score stays 2 and the zone
// stays 3.
INSTANTIATE_TEST_SUITE_P(Cases, ZoneBooking,
                         ::testing::Values(ZoneCase{"the first zone win", false, 0, 0, 1, 7},
                                           ZoneCase{"another, with attack points", true, 2, 4, 3, 7},
                                           ZoneCase{"another, without attack points", true, 2, 0, 2, 3}));

} // namespace
} // namespace semailles::match::testing
