/*
 * Plays matches through their last move from prepared positions and checks what is booked, shown
 * and reported. A test fills settings, config and hooks, starts the match, replaces the dealt
 * seeds with a near-final position and touches hole (0,7), which decides the result. It then
 * advances the headless clock until partieTerminee() and reads the settings, the screen texts and
 * the recorders. One test stays in mid-match instead and overlaps two gold changes. Expected
 * totals are the amounts stored before the start plus what the match awards.
 */
#include "end_positions.h"
#include "match_fixture.h"
#include "recording_hooks.h"

#include "progress/settings_keys.h"

#include <memory>

namespace semailles::match::testing {
namespace {

namespace keys = progress::keys;
using board::HalfBoard;
using board::Side;

using namespace positions;

// One ending and the totals it must leave. No wins or defeats are stored beforehand, so the side
// that wins shows up as a 1 in victoires or defaites. gold is the total after starting from 20,
// not the gain: 30 means ten were added, 25 five and 20 none.
struct EndCase {
    const char* what;
    bool singlePlayer;
    HalfBoard humain;
    HalfBoard bot;
    const char* pseudo;
    int victoires, defaites, gold;
    const char* message;
    const char* resultat;
    // GoogleTest finds this friend by argument-dependent lookup and prints the case's label
    // instead of its raw bytes.
    friend void PrintTo(const EndCase& c, std::ostream* os) { *os << c.what; }
};

class EndOfMatch : public MatchFixture, public ::testing::WithParamInterface<EndCase> {
protected:
    std::shared_ptr<RecordingAchievements> achievements = std::make_shared<RecordingAchievements>();
    // One object stands behind both the profile and the statistics hook, and counts the two kinds
    // of call separately.
    std::shared_ptr<Counting> counting = std::make_shared<Counting>();

    // The hooks are in place before a test starts its match. Ownership is shared, so the test can
    // still read the recorders while the engine's state holds them.
    void SetUp() override {
        auto& hooks = engine().state<MatchHooks>();
        hooks.achievements = achievements;
        hooks.profile = counting;
        hooks.statistics = counting;
    }
};

TEST_P(EndOfMatch, BooksTheOutcomeShowsItAndOffersTheReplay) {
    const EndCase& t = GetParam();
    config().match = t.singlePlayer ? match::MatchSpec::classic() : match::MatchSpec::twoPlayers();
    settings().setInt(keys::nbGold, 20);
    // A name is stored only when the case gives one; otherwise the key stays unset. With "Awa" the
    // expected message is the name followed directly by the text key, with no space.
    if (*t.pseudo) settings().setString(keys::pseudoJoueurFromGoogle, t.pseudo);
    demarrer(Premier::Humain);
    // This has to follow demarrer, because the holes being filled belong to the loaded scene.
    poser(t.humain, t.bot);
    ASSERT_EQ(toucher(Side::Humain, {0, 7}), platform::PressResult::Pressed);
    ASSERT_TRUE(driver.advanceUntil([&] { return partieTerminee(); }, 30)) << t.what;
    // Zero point for the replay panel's delay. The clock does not move between here and the first
    // advanceTo, so the booking must be complete at the moment the match ends.
    const double fin = driver.now();

    EXPECT_EQ(settings().getInt(keys::nombreVictoire), t.victoires) << t.what;
    EXPECT_EQ(settings().getInt(keys::nombreDefaite), t.defaites) << t.what;
    EXPECT_EQ(settings().getInt(keys::nbGold), t.gold) << t.what;
    EXPECT_EQ(driver.text("TextQuiJoueHumain"), t.message) << t.what;
    EXPECT_EQ(counting->saves, 1);
    EXPECT_EQ(counting->statistics, 1);
    // A win's achievements count it (the first win at once); a defeat reports none.
    const auto wins = std::count_if(achievements->calls.begin(), achievements->calls.end(),
                                    [](const std::string& call) { return call.starts_with("victoiresEtNiveau"); });
    EXPECT_EQ(wins, t.victoires) << t.what;
    if (t.victoires) {
        // The number is the win total including this match, so the report has to come after the
        // booking, and no other achievement may follow it.
        EXPECT_EQ(achievements->calls.back(), "victoiresEtNiveau 1") << t.what;
    }

    // The two steps bracket the delay: still hidden after 3.49 seconds, visible at 3.5. advanceTo
    // takes an absolute time, so both are measured from fin.
    driver.advanceTo(fin + 3.49);
    EXPECT_FALSE(driver.visible("PanelRejouer"));
    driver.advanceTo(fin + 3.5);
    EXPECT_TRUE(driver.visible("PanelRejouer"));
    EXPECT_EQ(driver.text("TextResultat"), t.resultat) << t.what;
    if (t.singlePlayer) {
        EXPECT_EQ(driver.text("TextGold"), std::to_string(t.gold));
    }
    // Nothing moves once the match is over.
    EXPECT_EQ(toucher(Side::Humain, {1, 7}), platform::PressResult::Blocked);
}

// The two defeats against the computer differ only in the bot's board: a player with nothing
// playable loses even when the bot is blocked too. A defeat there still earns five gold, while on
// one device player 2's win leaves the gold at 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, EndOfMatch,
    ::testing::Values(
        EndCase{"won against the computer", true, kGagnant, kBotBloque, "", 1, 0, 30, "game.player1Gagne", "game.youwin"},
        EndCase{"won with a player name", true, kGagnant, kBotBloque, "Awa", 1, 0, 30, "Awagame.yourvictoiry",
                "game.youwin"},
        EndCase{"lost against the computer", true, kPerdant, kBotJouable, "", 0, 1, 25, "Zokwezo game.cpuGagne",
                "game.youloose"},
        EndCase{"both blocked: the player loses", true, kPerdant, kBotBloque, "", 0, 1, 25, "Zokwezo game.cpuGagne",
                "game.youloose"},
        EndCase{"player 1 wins on one device", false, kGagnant, kBotBloque, "", 1, 0, 30, "game.player1Gagne",
                "game.youwin"},
        EndCase{"player 2 wins on one device", false, kPerdant, kBotJouable, "", 0, 1, 20, "game.player2Gagne",
                "game.youloose"}));

// The bonus is 100, so the running total goes from 500 to 600. The best score stays at 120 because
// 100 does not beat it.
TEST_F(MatchFixture, AWinAgainstTheComputerAddsTheBonusAndTheSeedsTaken) {
    settings().setInt(keys::scoreTotalR, 500);
    settings().setInt(keys::meilleurScoreR, 120);
    demarrer(Premier::Humain);
    poser(kGagnant, kBotBloque);
    ASSERT_EQ(toucher(Side::Humain, {0, 7}), platform::PressResult::Pressed);
    ASSERT_TRUE(driver.advanceUntil([&] { return partieTerminee(); }, 30));
    EXPECT_EQ(settings().getInt(keys::scoreRougePartie), 100);
    EXPECT_EQ(settings().getInt(keys::scoreTotalR), 600);
    EXPECT_EQ(settings().getInt(keys::meilleurScoreR), 120);
    EXPECT_EQ(settings().getInt(keys::nbPionPionPris), 5);
    EXPECT_EQ(driver.text("TextScoreFixe"), "game.scorepartieencours : 100(+100)");
}

// No total is stored beforehand, so scoreTotalR ends as the bonus alone. Player 2's score must
// stay at 0, which shows that the bonus goes to one side.
TEST_F(MatchFixture, OnOneDeviceThePlayerWhoWinsGetsTheBonus) {
    config().match = match::MatchSpec::twoPlayers();
    demarrer(Premier::Humain);
    poser(kGagnant, kBotBloque);
    ASSERT_EQ(toucher(Side::Humain, {0, 7}), platform::PressResult::Pressed);
    ASSERT_TRUE(driver.advanceUntil([&] { return partieTerminee(); }, 30));
    EXPECT_EQ(settings().getInt(keys::scoreRougePartie), 100);
    EXPECT_EQ(settings().getInt(keys::scoreBleuPartieJoueur2), 0);
    EXPECT_EQ(settings().getInt(keys::scoreTotalR), 100);
}

// Traced: 7 + 100 - 5 = 102. The withdrawal comes half a second into the five-second count, when
// the stored gold must already include the whole hundred. A count that wrote its own target at the
// end would show 107 and lose the withdrawal.
TEST_F(MatchFixture, TwoGoldAwardsRunningTogetherKeepBoth) {
    settings().setInt(keys::nbGold, 7);
    demarrer(Premier::Humain);
    auto& s = engine().state<TraitementsState>();
    s.isEtoileStillActivate = true;
    s.colonneEtoile = 2;
    tp().effetsCapture(Side::Humain, 3, 2);   // the star's hundred, counted up over five seconds
    tp().majScoreHumainPartie(0);
    driver.advance(0.5);
    tp().retirerOr(5);
    EXPECT_EQ(settings().getInt(keys::nbGold), 102);
    driver.advance(10);
    EXPECT_EQ(driver.text("TextGold"), "102");
}

// Three quest slots, the match they are tried against and the validations expected in order. In
// these cases a validation's first number is the slot's stored value plus one and its second is
// the slot, so 13 in slot 1 gives {14, 1, 0}.
struct QuestCase {
    const char* what;
    int slot1, slot2, slot3;
    board::Plan plan;
    board::Mode mode;
    int niveauIa;
    std::vector<std::tuple<int, int, int>> expected;
    friend void PrintTo(const QuestCase& c, std::ostream* os) { *os << c.what; }
};

class QuestsAtTheEnd : public MatchFixture, public ::testing::WithParamInterface<QuestCase> {};

TEST_P(QuestsAtTheEnd, AWinAgainstTheComputerValidatesTheQuestsItMeets) {
    const QuestCase& t = GetParam();
    auto quests = std::make_shared<RecordingQuests>();
    engine().state<MatchHooks>().quests = quests;
    settings().setInt(keys::idQuete1, t.slot1);
    settings().setInt(keys::idQuete2, t.slot2);
    settings().setInt(keys::idQuete3, t.slot3);
    settings().setInt(keys::niveauIa, t.niveauIa);
    config().planChoisi = t.plan;
    config().modeChoisi = t.mode;
    // Set for all cases, but it matters only where a slot holds 19, as in the last one.
    settings().setString(keys::quete20ok, "ok");
    demarrer(Premier::Humain);
    poser(kGagnant, kBotBloque);
    ASSERT_EQ(toucher(Side::Humain, {0, 7}), platform::PressResult::Pressed);
    ASSERT_TRUE(driver.advanceUntil([&] { return partieTerminee(); }, 30));
    EXPECT_EQ(quests->validations, t.expected) << t.what;
}

// kGagnant plays three seeds from (0,7), so the odd-seed quest (13) is met and the even-seed one
// (14) is not. When 9 sits in slots 1 and 3, slot 1 alone is validated.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuestsAtTheEnd,
    ::testing::Values(
        QuestCase{"odd seeds played, level 4", 13, 8, 3, board::Plan::Base, board::Mode::NdiriNaMo, 4,
                  {{14, 1, 0}, {9, 2, 0}}},
        QuestCase{"P28 in Avion", 10, 11, 12, board::Plan::P28, board::Mode::Avion, 1, {{11, 1, 0}, {12, 2, 0}}},
        QuestCase{"level 5, NdiriNaMo, the same quest twice", 9, 12, 9, board::Plan::Base, board::Mode::NdiriNaMo, 5,
                  {{10, 1, 0}, {13, 2, 0}}},
        QuestCase{"even seeds wanted, odd played", 14, 3, 3, board::Plan::Base, board::Mode::Avion, 1, {}},
        QuestCase{"a big capture earlier", 3, 19, 3, board::Plan::Base, board::Mode::Avion, 1, {{20, 2, 0}}}));

} // namespace
} // namespace semailles::match::testing
