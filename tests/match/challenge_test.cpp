/*
 * Runs the numbered challenges as scenes on virtual time and checks how they end. Most tests do
 * not play a match through: demarrerChallenge loads the scene, attendreTour waits for the player's
 * turn, poser replaces both half-boards, and one touch on (0,7) leads to a known end. The outcome
 * is then read from the settings, the score, the displayed texts and the recording objects placed
 * in MatchHooks. Those objects go in before the scene is loaded, since saving already happens at
 * the start.
 */
#include "challenge_fixture.h"
#include "end_positions.h"
#include "recording_hooks.h"

#include "match/kinds/parite.h"
#include "match/seams/match_hooks.h"
#include "progress/settings_keys.h"

#include <memory>

namespace semailles::match::testing {
namespace {

namespace keys = progress::keys;
using board::HalfBoard;
using board::Side;
using namespace positions;

// Positions where the player moves (0,7) and what is left of them, by the rules:
// kGagnant: 3 seeds chosen, leaves (1,7) = 2.
// kPair4: 4 seeds chosen, leaves (1,7) = 3.
// kPair2: 2 seeds chosen, leaves (1,7) = 2.
// kImpair3: 3 seeds chosen, leaves (1,7) = 3.
// kPerdant: 2 seeds chosen, leaves nothing playable.
constexpr HalfBoard kPair4 = HalfBoard::fromRows({0, 0, 0, 0, 0, 0, 0, 4}, {0, 0, 0, 0, 0, 0, 0, 3});
// Sown from (0,7), the first seed lands in (0,6) and the last passes the empty (0,5) into (0,4).
// Both are single seeds, which cannot be played, so the pair in (1,7) is the one playable hole
// left.
constexpr HalfBoard kPair2 = HalfBoard::fromRows({0, 0, 0, 0, 0, 0, 0, 2}, {0, 0, 0, 0, 0, 0, 0, 2});
// Odd both in the hole chosen and in what is left. kGagnant chooses the same 3 but leaves an even
// hole, and that difference decides challenge 3.
constexpr HalfBoard kImpair3 = HalfBoard::fromRows({0, 0, 0, 0, 0, 0, 0, 3}, {0, 0, 0, 0, 0, 0, 0, 3});
// No seeds at all, unlike kBotBloque, whose single seeds block the computer but still count as
// seeds in challenge 6.
constexpr HalfBoard kBotVide{};
// Two playable holes whose sowings leave each other alone: the computer can still move after one.
constexpr HalfBoard kBotDeuxCoups = HalfBoard::fromRows({0, 0, 0, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 2, 0, 0});

// The two answers are not opposites: both are true when no hole is playable, and both false when
// odd and even playable holes are mixed.
struct ParityCase {
    const char* what;
    HalfBoard plateau;
    bool impaire, paire;
};

class Parity : public ::testing::TestWithParam<ParityCase> {};

TEST_P(Parity, CountsOnlyThePlayableHoles) {
    const ParityCase& t = GetParam();
    EXPECT_EQ(isTotalementImPaire(t.plateau), t.impaire) << t.what;
    EXPECT_EQ(isTotalementPaire(t.plateau), t.paire) << t.what;
}

// In "even and single seeds" the ones are odd but cannot be played, so 2, 4 and 16 decide alone
// and the side counts as even.
INSTANTIATE_TEST_SUITE_P(
    Cases, Parity,
    ::testing::Values(
        ParityCase{"nothing playable is both",
                   HalfBoard::fromRows({1, 0, 1, 0, 0, 1, 0, 0}, {0, 1, 0, 0, 0, 0, 0, 1}), true, true},
        ParityCase{"an empty side is both", HalfBoard{}, true, true},
        ParityCase{"odd and single seeds",
                   HalfBoard::fromRows({3, 1, 0, 5, 0, 0, 0, 0}, {1, 0, 7, 0, 0, 0, 0, 0}), true, false},
        ParityCase{"even and single seeds",
                   HalfBoard::fromRows({2, 1, 0, 4, 0, 0, 0, 0}, {1, 0, 16, 0, 0, 0, 0, 0}), false, true},
        ParityCase{"mixed", HalfBoard::fromRows({2, 3, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}), false,
                   false}));

// A position set up for the player's turn and the verdict expected after the move from (0,7).
struct VerdictCase {
    const char* what;
    int challenge;
    HalfBoard humain, bot;
    int scoreAvant; // the challenge score before the move
    bool gagne;
    // GoogleTest finds this by argument-dependent lookup and prints the case's description instead
    // of the bytes of the struct.
    friend void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.what; }
};

class ChallengeVerdict : public ChallengeFixture, public ::testing::WithParamInterface<VerdictCase> {
  protected:
    // Shared ownership lets the hooks and the test hold the same object, so the test can read what
    // the match recorded.
    std::shared_ptr<RecordingQuests> quests = std::make_shared<RecordingQuests>();
    std::shared_ptr<Counting> counting = std::make_shared<Counting>();
    // The test body loads the scene after this. Hooks set later would miss the save at the start,
    // and the count of two expected below would not be reached.
    void SetUp() override {
        auto& hooks = engine().state<MatchHooks>();
        hooks.quests = quests;
        hooks.profile = counting;
        hooks.statistics = counting;
    }
};

TEST_P(ChallengeVerdict, EndsTheMatchAndBooksItsOutcome) {
    const VerdictCase& t = GetParam();
    settings().setInt(keys::idQuete2, 15);
    demarrerChallenge(t.challenge, Premier::Humain);
    ASSERT_TRUE(attendreTour(Side::Humain));
    // The boards are replaced once the scene has laid its own and the player may move, so the
    // touch below is the next move made on them.
    poser(t.humain, t.bot);
    // Like the boards, the score is set on the running match. It matters to challenge 5, where 500
    // is not enough and 501 is: that win ends on 601.
    engine().state<TraitementsState>().scoreRougePartie = t.scoreAvant;
    ASSERT_EQ(toucher(Side::Humain, {0, 7}), platform::PressResult::Pressed);
    ASSERT_TRUE(driver.advanceUntil([&] { return partieTerminee(); }, 30)) << t.what;

    const Challenge& c = challenge(t.challenge);
    EXPECT_EQ(settings().getInt(keys::nombreVictoire), t.gagne ? 1 : 0) << t.what;
    EXPECT_EQ(settings().getInt(keys::nombreDefaite), t.gagne ? 0 : 1) << t.what;
    EXPECT_EQ(settings().getString(c.termine), t.gagne ? "true" : "") << t.what;
    // A win adds 100 to the score once its verdict is given.
    EXPECT_EQ(score(), t.scoreAvant + (t.gagne ? 100 : 0)) << t.what;
    // The computer is called Zokwezo because demarrerChallenge queues 0 for the draw of its name.
    EXPECT_EQ(driver.text("TextQuiJoueHumain"), t.gagne ? "game.player1Gagne" : "Zokwezo game.cpuGagne")
        << t.what;
    // With the quest id stored above, a win in challenge 4 or 5 validates one quest; other wins
    // and all the defeats here validate none.
    const bool quete16 = t.gagne && (t.challenge == 4 || t.challenge == 5);
    EXPECT_EQ(quests->validations.size(), quete16 ? 1u : 0u) << t.what;
    if (quete16) {
        EXPECT_EQ(quests->validations.front(), std::make_tuple(16, 2, 0));
    }
    EXPECT_EQ(counting->statistics, 1);
    // Once at the start, once at the end.
    EXPECT_EQ(counting->saves, 2);
    // The replay panel comes some time after the verdict, so virtual time has to move on before it
    // is looked for.
    driver.advance(3.5);
    EXPECT_TRUE(driver.visible("PanelRejouer"));
    EXPECT_EQ(driver.text("TextResultat"), t.gagne ? "game.player1Gagne" : "game.youloose") << t.what;
}

// The cases fix an order of checks. In challenge 2, a board left all odd loses even with the
// computer blocked (kPair4 leaves a 3); next, blocking the computer wins even from an odd hole
// (kGagnant plays 3 and leaves 2); last, an odd hole loses if the computer can still move.
// Challenge 3 has the same cases with odd and even exchanged. Challenge 4 turns the usual end
// around: the player wins by running out first. In challenge 5 a blocked player loses even with
// 900 points.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChallengeVerdict,
    ::testing::Values(
        VerdictCase{"1: the computer blocked", 1, kGagnant, kBotBloque, 0, true},
        VerdictCase{"1: the player blocked", 1, kPerdant, kBotJouable, 0, false},
        VerdictCase{"2: an odd hole that blocks the computer still wins", 2, kGagnant, kBotBloque, 0, true},
        VerdictCase{"2: an odd hole ends the match", 2, kGagnant, kBotJouable, 0, false},
        VerdictCase{"2: all odd after the move loses", 2, kPair4, kBotBloque, 0, false},
        VerdictCase{"2: an even hole that blocks the computer", 2, kPair2, kBotBloque, 0, true},
        VerdictCase{"3: an odd hole that blocks the computer", 3, kImpair3, kBotBloque, 0, true},
        VerdictCase{"3: all even after the move loses", 3, kGagnant, kBotBloque, 0, false},
        VerdictCase{"3: an even hole ends the match", 3, kPair4, kBotJouable, 0, false},
        VerdictCase{"4: the player runs out first", 4, kPerdant, kBotJouable, 0, true},
        VerdictCase{"4: the computer runs out first", 4, kGagnant, kBotBloque, 0, false},
        VerdictCase{"5: exactly 500 loses", 5, kGagnant, kBotBloque, 500, false},
        VerdictCase{"5: 501 wins", 5, kGagnant, kBotBloque, 501, true},
        VerdictCase{"5: blocked loses whatever the score", 5, kPerdant, kBotJouable, 900, false},
        VerdictCase{"6: single seeds left lose", 6, kGagnant, kBotBloque, 0, false},
        VerdictCase{"6: nothing left wins", 6, kGagnant, kBotVide, 0, true}));

class Challenges : public ChallengeFixture {};

// The bot is queued as starter to show that this challenge does not heed the draw.
TEST_F(Challenges, TheClockChallengeAlwaysStartsWithThePlayer) {
    demarrerChallenge(1, Premier::Bot);
    EXPECT_TRUE(isToMove(Side::Humain));
    EXPECT_EQ(driver.text("TextQuiJoueHumain"), "game.youstartplayer1");
    EXPECT_EQ(driver.text("TextMinutesChallenge"), "02");
    EXPECT_EQ(driver.text("TextSecondesChallenge"), "00");
    // The time is absolute, counted from debut, the moment the scene was loaded: one second later
    // 02:00 has become 01:59.
    driver.advanceTo(debut + 1);
    EXPECT_EQ(driver.text("TextMinutesChallenge"), "01");
    EXPECT_EQ(driver.text("TextSecondesChallenge"), "59");
}

TEST_F(Challenges, OtherChallengesDrawWhoStartsAndTheComputerAnnouncesItselfWithoutASpace) {
    demarrerChallenge(3, Premier::Bot);
    EXPECT_TRUE(isToMove(Side::Bot));
    EXPECT_EQ(driver.text("TextQuiJoueHumain"), "Zokwezogame.yourstart");
    EXPECT_FALSE(driver.visible("HorlogeChallenge"));
    // Its depth-5 move comes a second after the announcement.
    ASSERT_TRUE(attendreTour(Side::Humain));
    EXPECT_EQ(driver.text("TextScoreFixe"), "game.cpulevel: 5");
}

// Challenge 3 ends on an even hole, and the field for the chosen hole starts at 0, which is even
// too. With the computer starting, a whole turn ends before the player has chosen anything, so the
// parity may not be judged on that first value.
TEST_F(Challenges, TheOddChallengeDoesNotTakeTheStartValueForAnEvenHole) {
    demarrerChallenge(3, Premier::Bot);
    EXPECT_EQ(defi().trouClikePairImpair, 0);
    ASSERT_TRUE(attendreTour(Side::Humain));
    EXPECT_FALSE(partieTerminee()) << "the computer's first move ended the match on the start value 0";
}

TEST_F(Challenges, OnlyThePlayersFirstMoveIsMeasured) {
    demarrerChallenge(6, Premier::Humain);
    ASSERT_TRUE(attendreTour(Side::Humain));
    EXPECT_TRUE(tp().regles().mesurer(Side::Humain));
    ASSERT_EQ(toucher(Side::Humain, {0, 1}), platform::PressResult::Pressed);
    EXPECT_FALSE(tp().regles().mesurer(Side::Humain));
    EXPECT_FALSE(tp().regles().mesurer(Side::Bot));
}

// The computer's half-board for the turn in which the time runs out, and whether the player wins
// once that turn is over.
struct ClockCase {
    const char* what;
    HalfBoard bot;
    bool gagne;
};

class ClockRunsOut : public ChallengeFixture, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockRunsOut, InTheComputersTurnTheMatchEndsWithThatTurn) {
    const ClockCase& t = GetParam();
    demarrerChallenge(1, Premier::Humain);
    ASSERT_TRUE(attendreTour(Side::Humain));
    poser(kGagnant, t.bot);
    // Two seconds before the 120-second limit: enough for the player's move to finish, while the
    // limit falls in the computer's turn.
    driver.advanceTo(debut + 118);
    ASSERT_EQ(toucher(Side::Humain, {0, 7}), platform::PressResult::Pressed);
    ASSERT_TRUE(attendreFinDuCoup(Side::Humain));
    // Just past the limit. The flag is raised and the clock shows 00, but the verdict waits for
    // the computer's move, as that move can still block it.
    driver.advanceTo(debut + 120.01);
    EXPECT_TRUE(defi().isFinTempsAtteint);
    EXPECT_EQ(driver.text("TextSecondesChallenge"), "00");
    EXPECT_FALSE(partieTerminee()) << "the computer's turn is still under way";
    ASSERT_TRUE(driver.advanceUntil([&] { return partieTerminee(); }, 30));
    EXPECT_EQ(settings().getString(keys::defi1Termine), t.gagne ? "true" : "") << t.what;
    EXPECT_EQ(settings().getInt(keys::nombreDefaite), t.gagne ? 0 : 1) << t.what;
}

// From kBotDeuxCoups, playing (1,0) sows (1,1) and (1,3) and leaves the pair in (1,5); playing
// (1,5) leaves the pair in (1,0). Either way the computer can still move, and the player loses.
INSTANTIATE_TEST_SUITE_P(Cases, ClockRunsOut,
                         ::testing::Values(ClockCase{"its move blocks it", kBotJouable, true},
                                           ClockCase{"it can still move", kBotDeuxCoups, false}));

TEST_F(Challenges, TheKthCaptureScoresItsSeedsTimesKAndFeedsTheCaptureQuestTwice) {
    auto quests = std::make_shared<RecordingQuests>();
    engine().state<MatchHooks>().quests = quests;
    settings().setInt(keys::idQuete1, 0);
    demarrerChallenge(5, Premier::Humain);
    // The rule is called directly, so the captures need no position that would produce them.
    const MatchRules& rules = tp().regles();
    rules.apresCapture(Side::Humain, 4, 0);
    rules.apresCapture(Side::Bot, 9, 0); // the computer's feed the quest once and score nothing
    rules.apresCapture(Side::Humain, 6, 0);
    // The computer's capture in between does not raise the player's count: the 6 seeds are the
    // second capture and score 12, which makes 16 with the first 4.
    EXPECT_EQ(score(), 4 * 1 + 6 * 2);
    EXPECT_EQ(settings().getInt(keys::scoreRougePartie), 16);
    EXPECT_EQ(driver.text("TextInfoScore"), "game.capturecombo : 6 x 2");
    EXPECT_EQ(driver.text("TextScoreChallenge5"), "game.scorepartieencours : 16");
    // Two for each of the player's captures and one for the computer's: 2 + 1 + 2.
    EXPECT_EQ(quests->validations.size(), 5u);
}

TEST_F(Challenges, UndoTakesBackTheComputersLastMoveWithThePlayerToPlay) {
    demarrerChallenge(6, Premier::Humain);
    ASSERT_TRUE(attendreTour(Side::Humain));
    poser(kGagnant, kBotDeuxCoups);
    ASSERT_EQ(toucher(Side::Humain, {0, 7}), platform::PressResult::Pressed);
    ASSERT_TRUE(attendreFinDuCoup(Side::Humain));
    // Taken between the player's move and the reply. The undo must come back to this point and not
    // to the board before the player's own move.
    const HalfBoard avantOrdinateur = plateau(Side::Humain);
    const HalfBoard botAvant = plateau(Side::Bot);
    ASSERT_TRUE(attendreTour(Side::Humain));
    // Without a change on the computer's side, the comparison after the undo would prove nothing.
    ASSERT_NE(plateau(Side::Bot), botAvant);
    ASSERT_TRUE(driver.visible("BoutonUndo"));
    ASSERT_EQ(driver.press("BoutonUndo"), platform::PressResult::Pressed);
    EXPECT_EQ(plateau(Side::Humain), avantOrdinateur);
    EXPECT_EQ(plateau(Side::Bot), botAvant);
    EXPECT_TRUE(isToMove(Side::Humain));
    // Sowing keeps the player's seeds on the player's side: the 3 chosen and the 2 in (1,7).
    EXPECT_EQ(driver.text("NbPionHumainText"), "<b>5</b>");
}

TEST_F(Challenges, TheReplayPlaysTheSameChallengeWithoutThePurchaseCheck) {
    demarrerChallenge(6, Premier::Humain);
    ASSERT_TRUE(attendreTour(Side::Humain));
    poser(kGagnant, kBotVide);
    ASSERT_EQ(toucher(Side::Humain, {0, 7}), platform::PressResult::Pressed);
    ASSERT_TRUE(driver.advanceUntil([&] { return driver.visible("PanelRejouer"); }, 30));
    // The challenge is not recorded as paid for, so a replay that went through the purchase check
    // could not pass unnoticed.
    ASSERT_FALSE(settings().hasKey(keys::defi6Paye));
    // The replay loads the scene again, which draws the computer's name and then the starter; both
    // values must be queued before the button is pressed.
    driver.random().queueInt(0);
    driver.random().queueInt(0);
    ASSERT_EQ(driver.press("BoutonOuiRejouer"), platform::PressResult::Pressed);
    ASSERT_TRUE(driver.advanceUntil([&] { return !partieTerminee(); }, 10));
    EXPECT_EQ(engine().activeScene().name(), "Challenge6");
    // The win just booked had added 100, so 0 shows that the new match starts its score afresh.
    EXPECT_EQ(score(), 0);
}

TEST_F(Challenges, TheLauncherSetsTheConfigurationWhateverCameBefore) {
    registerChallengeScenes(engine());
    // A leftover configuration of another kind, which the launcher must replace in full: the
    // expectations below would fail on any tutorial setting kept.
    config().match = match::MatchSpec::tutorial();
    lancerChallenge(engine(), 4);
    // The launcher's scene change may take some frames, so the configuration is read once the new
    // scene is active.
    ASSERT_TRUE(driver.advanceUntil([&] { return engine().activeScene().name() == "Challenge4"; }, 10));
    EXPECT_TRUE(config().isModeChallenge());
    EXPECT_FALSE(config().isModeAventure());
    EXPECT_FALSE(config().isTuto());
    EXPECT_TRUE(config().isSinglePlayer());
    EXPECT_EQ(config().planChoisi, board::Plan::Challenge4);
    EXPECT_EQ(config().modeChoisi, board::Mode::Avion);
}

} // namespace
} // namespace semailles::match::testing
