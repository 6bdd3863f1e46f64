#include "match_fixture.h"

#include "progress/settings_keys.h"

namespace semailles::match::testing {
namespace {

namespace keys = progress::keys;
using board::HalfBoard;
using board::Side;

// The computer keeps a playable hole in every position below, so the match goes on.
const HalfBoard kBotTranquille = HalfBoard::fromRows({0, 0, 0, 0, 0, 0, 1, 0}, {2, 0, 0, 0, 0, 0, 1, 0});

struct TimingCase {
    const char* what;
    board::Mode mode;
    HalfBoard humain;
    board::HoleCoord played;
    bool fast;
    double seconds; // from the touch to the end of turn
    friend void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.what; }
};

class TurnTiming : public MatchFixture, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(TurnTiming, TheMoveTakesItsWaitsToTheEndOfTurn) {
    const TimingCase& t = GetParam();
    config().modeChoisi = t.mode;
    settings().setInt(keys::tempsAcceleration, 1);
    settings().setInt(keys::nbGold, 100);
    demarrer(Premier::Humain);
    poser(t.humain, kBotTranquille);
    if (t.fast) driver.tap({640, 700}, 2);
    ASSERT_EQ(tp().isAccelerationEnabled(), t.fast);

    const double touche = driver.now();
    ASSERT_EQ(toucher(Side::Humain, t.played), platform::PressResult::Pressed);
    ASSERT_TRUE(driver.advanceUntil([&] { return isToMove(Side::Bot); }, 30));
    EXPECT_NEAR(driver.now() - touche, t.seconds, 1e-6) << t.what;
}

// (0,4) with five seeds: four sown with 0.4 s each, the last skips the empty (1,0) for 0.9 s.
const HalfBoard kCinq = HalfBoard::fromRows({0, 0, 0, 0, 5, 0, 0, 0}, {0, 0, 0, 0, 0, 2, 0, 0});
// (0,1) with two: one sown, the last lands in (1,0) (0.5 s), a relay (0.1 s) sows (1,1) and skips (1,2).
const HalfBoard kRelais = HalfBoard::fromRows({0, 2, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 2});
// (0,3) with two: the last lands in (0,1) facing two occupied holes; each captured seed 0.4 s, 0.05 s
// between the two holes, 0.2 s after the last, which skips the empty (0,0) and ends the move.
const HalfBoard kCapture = HalfBoard::fromRows({0, 1, 0, 2, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 2});

INSTANTIATE_TEST_SUITE_P(
    Cases, TurnTiming,
    ::testing::Values(TimingCase{"five seeds into an empty hole", board::Mode::NdiriNaMo, kCinq, {0, 4}, false, 2.5},
                      TimingCase{"the same, fast", board::Mode::NdiriNaMo, kCinq, {0, 4}, true, 0.9},
                      TimingCase{"a relay", board::Mode::NdiriNaMo, kRelais, {0, 1}, false, 2.3},
                      TimingCase{"a relay, fast", board::Mode::NdiriNaMo, kRelais, {0, 1}, true, 1.0},
                      TimingCase{"a capture", board::Mode::Avion, kCapture, {0, 3}, false, 1.95},
                      TimingCase{"a capture, fast", board::Mode::Avion, kCapture, {0, 3}, true, 0.25}));

TEST_F(MatchFixture, ARefusedMoveShowsItsNoticeForTwoSecondsAndKeepsTheTurn) {
    demarrer(Premier::Humain);
    const HalfBoard humain = HalfBoard::fromRows({0, 1, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 2});
    poser(humain, kBotTranquille);
    const double touche = driver.now();
    ASSERT_EQ(toucher(Side::Humain, {0, 1}), platform::PressResult::Pressed);
    driver.frames(1);
    EXPECT_EQ(driver.text("NotificationErreur"), "game.text.notificationerreur");
    EXPECT_FALSE(driver.find("TextQuiJoueHumain"));
    driver.advanceTo(touche + 1.99);
    EXPECT_TRUE(driver.visible("NotificationErreur"));
    driver.advanceTo(touche + 2.0);
    EXPECT_FALSE(driver.visible("NotificationErreur"));
    EXPECT_TRUE(engine().findIncludingInactive("TextQuiJoueHumain")->activeSelf());
    EXPECT_TRUE(isToMove(Side::Humain));
    EXPECT_EQ(plateau(Side::Humain), humain);
    EXPECT_TRUE(engine().state<TraitementsState>().coupsDeLaPartie.empty());

    // The turn is still the player's: a playable hole is played at once.
    ASSERT_EQ(toucher(Side::Humain, {1, 7}), platform::PressResult::Pressed);
    EXPECT_EQ(engine().state<TraitementsState>().coupsDeLaPartie, std::vector<std::string>{"TrouH17"});
}

TEST_F(MatchFixture, TouchesOnTheWrongSideOrAfterTheFirstOfAFrameAreIgnored) {
    config().match = match::MatchSpec::twoPlayers();
    demarrer(Premier::Humain);
    toucherTrou(engine(), "TrouIA17V");
    toucherTrou(engine(), "TrouH06V");
    toucherTrou(engine(), "TrouH17V");
    driver.frames(1);
    EXPECT_EQ(engine().state<TraitementsState>().coupsDeLaPartie, std::vector<std::string>{"TrouH06"});
    driver.frames(1);
    EXPECT_EQ(engine().state<TraitementsState>().coupsDeLaPartie, std::vector<std::string>{"TrouH06"});
}

TEST_F(MatchFixture, TheComputerMovesOneSecondAfterTheWhoPlaysDisplay) {
    demarrer(Premier::Bot);
    EXPECT_EQ(driver.text("TextQuiJoueHumain"), "Zokwezo game.youstartplayercpu");
    // The computer's hole is posted as a request; the match manager plays it on the next frame.
    auto demande = [&] {
        const auto& attente = requests().pending();
        return !attente.empty() && attente.front().side == Side::Bot && attente.front().source == MoveSource::Computer;
    };
    // Five seconds of message at the start, then one second.
    ASSERT_TRUE(driver.advanceUntil(demande, 30));
    EXPECT_DOUBLE_EQ(driver.now() - debut, 6.0);
    EXPECT_EQ(driver.text("TextScoreFixe"), "game.cpulevel: 1");

    // After the player's reply: one second of message, then one second.
    ASSERT_TRUE(attendreTour(Side::Humain));
    ASSERT_EQ(toucher(Side::Humain, {1, 7}), platform::PressResult::Pressed);
    ASSERT_TRUE(driver.advanceUntil([&] { return isToMove(Side::Bot); }, 30));
    const double finDuTour = driver.now();
    EXPECT_EQ(driver.text("TextQuiJoueHumain"), "Zokwezo game.cpuJoue");
    driver.advanceTo(finDuTour + 1);
    EXPECT_FALSE(driver.visible("PanelTour"));
    ASSERT_TRUE(driver.advanceUntil(demande, 30));
    EXPECT_NEAR(driver.now() - finDuTour, 2.0, 1e-6);
    driver.frames(1);
    EXPECT_EQ(engine().state<TraitementsState>().coupsDeLaPartie.size(), 3u);
}

TEST_F(MatchFixture, ThePauseMenuStopsGameTimeUntilResumed) {
    demarrer(Premier::Bot);
    ASSERT_EQ(driver.press("BoutonPause"), platform::PressResult::Pressed);
    EXPECT_EQ(engine().timeScale(), 0);
    EXPECT_EQ(driver.text("BoutonResume"), "game.resume");
    driver.advance(30);
    EXPECT_TRUE(engine().state<TraitementsState>().coupsDeLaPartie.empty());
    EXPECT_EQ(driver.press("TrouH17V"), platform::PressResult::Blocked);
    ASSERT_EQ(driver.press("BoutonResume"), platform::PressResult::Pressed);
    EXPECT_EQ(engine().timeScale(), 1);
    EXPECT_TRUE(driver.advanceUntil([&] { return !engine().state<TraitementsState>().coupsDeLaPartie.empty(); }, 7));
}

} // namespace
} // namespace semailles::match::testing

namespace semailles::match::testing {
namespace {

// A finger on the player's holes while the computer is to move, or while its move runs, is not
// kept for later: when the turn comes back, nothing plays until the player touches again.
TEST_F(MatchFixture, TouchesDuringTheComputersTurnAreNotKeptForLater) {
    demarrer(Premier::Bot);
    for (int i = 0; i < 20 && !isToMove(board::Side::Humain); ++i) {
        toucher(board::Side::Humain, {0, 3});
        toucher(board::Side::Humain, {1, 4});
        driver.advance(0.5);
    }
    ASSERT_TRUE(attendreTour(board::Side::Humain));
    const board::HalfBoard auTour = plateau(board::Side::Humain);
    driver.advance(10);
    EXPECT_EQ(plateau(board::Side::Humain), auTour);
    EXPECT_TRUE(isToMove(board::Side::Humain));
}

TEST_F(MatchFixture, AMarkBesideTheNameOfTheSideToMoveLastsTheWholeTurn) {
    config().match = match::MatchSpec::twoPlayers();
    demarrer(Premier::Humain);
    driver.advance(30); // long after the turn's message has gone
    EXPECT_FALSE(driver.visible("PanelTour"));
    EXPECT_TRUE(driver.visible("MarqueurTourHumain"));
    EXPECT_FALSE(driver.visible("MarqueurTourIa"));
    ASSERT_EQ(toucher(Side::Humain, {1, 7}), platform::PressResult::Pressed);
    ASSERT_TRUE(attendreFinDuCoup(Side::Humain));
    driver.advance(30);
    EXPECT_FALSE(driver.visible("MarqueurTourHumain"));
    EXPECT_TRUE(driver.visible("MarqueurTourIa"));
}

} // namespace
} // namespace semailles::match::testing
