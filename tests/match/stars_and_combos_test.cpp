/*
 * Tests the bonus stars, the combo score and the capture quests, mostly by calling the turn and
 * capture steps directly instead of playing whole moves. A star passes through a drawn wait, a due
 * flag and a timed display over one column, and pays gold if that column is captured meanwhile.
 * Captures add to a combo that the next move resets. Random draws are queued before the call that
 * uses them, which makes the chosen column predictable.
 */
#include "match_fixture.h"
#include "recording_hooks.h"

#include "board/rules.h"
#include "progress/settings_keys.h"

#include <algorithm>
#include <memory>

namespace semailles::match::testing {
namespace {

namespace keys = progress::keys;
using board::HalfBoard;
using board::Side;

// Columns 2 and 5 of the "bot" side have both holes occupied; column 3 only its front hole.
const HalfBoard kBotCapturable = HalfBoard::fromRows({0, 0, 1, 2, 0, 1, 0, 0}, {0, 0, 1, 0, 0, 3, 0, 2});
// Columns 3, 5 and 7 have seeds in one hole only, so none of them can carry a star.
const HalfBoard kBotSansColonne = HalfBoard::fromRows({0, 0, 0, 2, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 3, 0, 2});
// Both holes of column 7 hold two seeds, which leaves {1, 7} playable when a test needs a real
// move.
const HalfBoard kHumain = HalfBoard::fromRows({0, 0, 0, 0, 0, 0, 0, 2}, {0, 0, 0, 0, 0, 0, 0, 2});

class Stars : public MatchFixture {
protected:
    TraitementsState& s() { return engine().state<TraitementsState>(); }
    // Looks at the objects on screen, not at the state, and adds one for each of the eight stars
    // that is visible.
    int etoilesVisibles() {
        int n = 0;
        for (int c = 0; c < 8; ++c) n += driver.visible("Etoile" + std::to_string(c));
        return n;
    }
    // A star due after the computer's move, on the column drawn at that index of the capturable ones.
    void etoileDue(int index) {
        // Sets the due flag by hand to skip the waiting turns. The draw has to be queued before
        // affichageEtoile, which uses it to pick the column.
        s().isAffichageEtoiloiseActivate = true;
        driver.random().queueInt(index);
        tp().affichageEtoile(Side::Bot);
    }
};

// The first call only draws the wait, here 4. The next four calls count it down, whichever side
// has moved, and the star is then due.
TEST_F(Stars, AStarBecomesDueAfterTheDrawnNumberOfTurnsAndShowsOverACapturableColumn) {
    demarrer(Premier::Humain);
    poser(kHumain, kBotCapturable);
    driver.random().queueInt(4);
    tp().affichageEtoile(Side::Humain);
    EXPECT_EQ(s().nbAttenteEtoile, 4);
    for (int i = 0; i < 4; ++i) tp().affichageEtoile(i % 2 ? Side::Bot : Side::Humain);
    EXPECT_TRUE(s().isAffichageEtoiloiseActivate);
    // Due, but it waits for the computer's move.
    tp().affichageEtoile(Side::Humain);
    EXPECT_EQ(etoilesVisibles(), 0);
    // The capturable columns are 2 and 5, so index 1 selects column 5.
    driver.random().queueInt(1);
    tp().affichageEtoile(Side::Bot);
    EXPECT_EQ(s().colonneEtoile, 5);
    EXPECT_TRUE(driver.visible("Etoile5"));
    // The star lasts twenty seconds; 19.9 and then 0.1 check both sides of that limit.
    driver.advance(19.9);
    EXPECT_TRUE(driver.visible("Etoile5"));
    driver.advance(0.1);
    EXPECT_FALSE(driver.visible("Etoile5"));
    EXPECT_EQ(tp().nbTotaleEtoile(), 1);
}

TEST_F(Stars, NoStarWithoutACapturableColumn) {
    demarrer(Premier::Humain);
    poser(kHumain, kBotSansColonne);
    etoileDue(0);
    EXPECT_EQ(etoilesVisibles(), 0);
    EXPECT_FALSE(s().isEtoileStillActivate);
    // A star that finds no column is given up, not kept for a later turn: the due flag is cleared
    // as well.
    EXPECT_FALSE(s().isAffichageEtoiloiseActivate);
}

// However soon a star follows the one before, each counts once and a match never shows more than four.
class StarPace : public Stars, public ::testing::WithParamInterface<double> {};

// Six stars are made due, 20, 5 or 0 seconds apart. With the shorter waits a new one comes while
// the last still shows, and the total must stop at four all the same.
TEST_P(StarPace, NeverMoreThanFourInAMatch) {
    auto device = std::make_shared<RecordingDevice>();
    engine().state<MatchHooks>().sounds = device; // a star shows with its sound
    demarrer(Premier::Humain);
    poser(kHumain, kBotCapturable);
    for (int i = 0; i < 6; ++i) {
        etoileDue(0);
        driver.advance(GetParam());
    }
    // Counted by sound, because index 0 picks column 2 each time and overlapping stars would look
    // like one on screen.
    EXPECT_EQ(std::count(device->sounds.begin(), device->sounds.end(), "apparition"), 4);
    EXPECT_EQ(tp().nbTotaleEtoile(), 4);
    driver.advance(20);
    EXPECT_EQ(etoilesVisibles(), 0);
}

INSTANTIATE_TEST_SUITE_P(Waits, StarPace, ::testing::Values(20.0, 5.0, 0.0));

// The arguments of effetsCapture are the side, the number of seeds and the column. Taking column 5
// pays nothing while the star is over column 2; taking column 2 hides the star and turns 40 gold
// into 140.
TEST_F(Stars, CapturingTheStarredColumnGivesAHundredGoldOnlyWhileItShows) {
    settings().setInt(keys::nbGold, 40);
    demarrer(Premier::Humain);
    poser(kHumain, kBotCapturable);
    etoileDue(0);
    ASSERT_EQ(s().colonneEtoile, 2);
    tp().effetsCapture(Side::Humain, 2, 5);
    EXPECT_EQ(settings().getInt(keys::nbGold), 40);
    tp().effetsCapture(Side::Humain, 2, 2);
    EXPECT_FALSE(driver.visible("Etoile2"));
    EXPECT_EQ(settings().getInt(keys::nbGold), 140);
    // The stored gold jumps at once but the label climbs for five seconds: halfway it shows 40 +
    // 50 = 90, at the end 140.
    driver.advance(2.5);
    EXPECT_EQ(driver.text("TextGold"), "90");
    driver.advance(2.5);
    EXPECT_EQ(driver.text("TextGold"), "140");
    // The same capture again pays nothing, since the star went with the first one.
    tp().effetsCapture(Side::Humain, 2, 2);
    EXPECT_EQ(settings().getInt(keys::nbGold), 140);
}

// A star can end in two ways without being captured, by its twenty seconds or by the player's next
// move. Neither may leave a column behind that still pays.
TEST_F(Stars, NoGoldOnceTheStarHasGone) {
    settings().setInt(keys::nbGold, 40);
    demarrer(Premier::Humain);
    poser(kHumain, kBotCapturable);
    etoileDue(0);
    driver.advance(20);
    tp().effetsCapture(Side::Humain, 2, 2);
    EXPECT_EQ(settings().getInt(keys::nbGold), 40);

    // Gone with the player's next move too.
    etoileDue(0);
    ASSERT_TRUE(driver.visible("Etoile2"));
    ASSERT_EQ(toucher(Side::Humain, {1, 7}), platform::PressResult::Pressed);
    ASSERT_TRUE(driver.advanceUntil([&] { return isToMove(Side::Bot); }, 10));
    EXPECT_FALSE(driver.visible("Etoile2"));
    tp().effetsCapture(Side::Humain, 2, 2);
    EXPECT_EQ(settings().getInt(keys::nbGold), 40);
}

// Each capture is multiplied by its place in the move: 3 x 1 + 2 x 2 + 5 x 3 = 22. The info line
// shows the last product for two seconds, then the running score for two more, then nothing.
TEST_F(MatchFixture, CapturesInOneMoveChainMultiplyByTheComboAndTheNextMoveRestartsIt) {
    demarrer(Premier::Humain);
    poser(kHumain, kBotCapturable);
    auto& s = engine().state<TraitementsState>();
    tp().effetsCapture(Side::Humain, 3, 0);
    tp().effetsCapture(Side::Humain, 2, 0);
    tp().effetsCapture(Side::Humain, 5, 0);
    EXPECT_EQ(s.scoreRougePartie, 3 + 2 * 2 + 5 * 3);
    EXPECT_EQ(driver.text("TextInfoScore"), "game.capturecombo : 5 x 3");
    EXPECT_EQ(driver.text("TextScoreFixe"), "game.scorepartieencours : 22");
    driver.advance(2);
    EXPECT_EQ(driver.text("TextInfoScore"), "game.scorepartieencours : 22");
    driver.advance(2);
    EXPECT_EQ(driver.text("TextInfoScore"), "");
    EXPECT_EQ(settings().getInt(keys::scoreRougePartie), 22);

    // A real touch starts the next move and sets the combo back to 0, so the four seeds captured
    // after it count once: 22 + 4 = 26.
    ASSERT_EQ(toucher(Side::Humain, {1, 7}), platform::PressResult::Pressed);
    EXPECT_EQ(s.comboScoringJoueur1, 0);
    tp().effetsCapture(Side::Humain, 4, 0);
    EXPECT_EQ(s.scoreRougePartie, 22 + 4);
}

TEST_F(MatchFixture, TwoCapturesInOneAnimatedMoveScoreTheSecondTwice) {
    config().modeChoisi = board::Mode::NdiriNaMo;
    demarrer(Premier::Humain);
    // (0,3) lands in (0,1) facing (0,6)+(1,6); the captured seeds, sown from the origin, end in (0,2)
    // facing (0,5)+(1,5): a second capture in the same move.
    const HalfBoard humain = HalfBoard::fromRows({0, 1, 0, 2, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 2});
    // The opposing column is 7 minus one's own: column 1 faces 6 and column 2 faces 5. Each of the
    // two holds two seeds.
    const HalfBoard bot = HalfBoard::fromRows({0, 0, 0, 0, 0, 1, 1, 0}, {2, 0, 0, 0, 0, 1, 1, 0});
    poser(humain, bot);
    // The rules play the move on copies, as playMove changes the boards it is given. The copies
    // then serve as the expected end position for the animated move.
    HalfBoard mover = humain, opponent = bot;
    ASSERT_EQ(board::playMove(mover, opponent, {0, 3}, board::Mode::NdiriNaMo).captures, 2);
    ASSERT_EQ(toucher(Side::Humain, {0, 3}), platform::PressResult::Pressed);
    // The combo text is replaced after a while, so it has to be caught during the move, before
    // waiting for the move's end.
    ASSERT_TRUE(driver.advanceUntil([&] { return driver.text("TextInfoScore") == "game.capturecombo : 2 x 2"; }, 10));
    ASSERT_TRUE(attendreFinDuCoup(Side::Humain));
    EXPECT_EQ(engine().state<TraitementsState>().scoreRougePartie, 2 * 1 + 2 * 2);
    EXPECT_EQ(plateau(Side::Humain), mover);
    EXPECT_EQ(plateau(Side::Bot), opponent);
}

// The limit lies between 14 and 15 seeds: 14 leaves quete20ok unset, 15 stores "ok" and reports
// validation 20 ahead of the two capture quests. The numbers fit the stored ids plus one: id 1 in
// slot 2 gives validation 2, id 19 in slot 3 gives 20.
TEST_F(MatchFixture, ABigCaptureMarksItsQuestAndEveryCaptureFeedsTheCaptureQuests) {
    auto quests = std::make_shared<RecordingQuests>();
    engine().state<MatchHooks>().quests = quests;
    settings().setInt(keys::idQuete2, 1);
    settings().setInt(keys::idQuete3, 19);
    demarrer(Premier::Humain);
    tp().effetsCapture(Side::Humain, 14, 0);
    EXPECT_FALSE(settings().hasKey(keys::quete20ok));
    EXPECT_EQ(quests->validations, (std::vector<std::tuple<int, int, int>>{{1, 1, 14}, {2, 2, 14}}));
    quests->validations.clear();
    tp().effetsCapture(Side::Humain, 15, 0);
    EXPECT_EQ(settings().getString(keys::quete20ok), "ok");
    EXPECT_EQ(quests->validations, (std::vector<std::tuple<int, int, int>>{{20, 3, 0}, {1, 1, 15}, {2, 2, 15}}));
}

// Both totals are checked, so the six seeds may not be booked to the player's score either.
TEST_F(MatchFixture, TheComputersCapturesScoreNothingOffline) {
    demarrer(Premier::Bot);
    tp().effetsCapture(Side::Bot, 6, 0);
    EXPECT_EQ(engine().state<TraitementsState>().scoreRougePartie, 0);
    EXPECT_EQ(engine().state<TraitementsState>().scoreBleuPartieJoueur2, 0);
}

} // namespace
} // namespace semailles::match::testing
