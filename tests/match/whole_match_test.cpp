/*
 * Plays whole matches through the driver, from the first turn to the replay panel, then checks
 * what the end books in the settings and shows on screen. A loop in the fixture waits until the
 * panel shows or a side can be touched, makes one move there and starts over. With one player the
 * computer's moves are left to the game; with two the loop plays both sides. The winner is not
 * fixed in advance, so the expectations branch on whether the human side lost.
 */
#include "match_fixture.h"

#include "ai/pickers.h"
#include "board/layouts.h"
#include "match/turn/bot_player.h"
#include "match/model/un_trou.h"
#include "progress/settings_keys.h"

namespace semailles::match::testing {
namespace {

namespace keys = progress::keys;
using board::Side;

// The first playable hole in scan order: a quick, legal choice for a test player.
board::HoleCoord premierJouable(const board::HalfBoard& grid) {
    // With nothing playable the result is a default coordinate, so call it only for a side that is
    // ready to move.
    for (int s = 0; s < board::kHoles; ++s)
        if (board::isPlayable(grid, board::holeAtScan(s))) return board::holeAtScan(s);
    return {};
}

class WholeMatch : public MatchFixture {
protected:
    // Plays every move the test is asked for until the replay panel shows; the computer plays its own.
    void jouerJusquauPanel(bool deuxJoueurs) {
        // The bound of 2000 moves makes a match that never ends fail at the last assertion instead
        // of looping for ever.
        for (int coups = 0; coups < 2000 && !driver.visible("PanelRejouer"); ++coups) {
            // The panel belongs in the condition because the match can end on the computer's move,
            // after which no side becomes ready.
            ASSERT_TRUE(driver.advanceUntil(
                [&] {
                    return driver.visible("PanelRejouer") ||
                           (!partieTerminee() && (pretATouche(Side::Humain) || (deuxJoueurs && pretATouche(Side::Bot))));
                },
                600));
            if (driver.visible("PanelRejouer")) break;
            if (pretATouche(Side::Humain))
                ASSERT_EQ(toucher(Side::Humain, premierJouable(plateau(Side::Humain))), platform::PressResult::Pressed);
            else
                ASSERT_EQ(toucher(Side::Bot, ai::iaTresFacile(plateau(Side::Bot))), platform::PressResult::Pressed);
            driver.frames(2);
        }
        ASSERT_TRUE(driver.visible("PanelRejouer"));
    }

    bool pretATouche(Side side) {
        // Having the turn is not enough: the side's holes must also be active and no request may
        // still be waiting.
        SideRegistry& r = cote(side);
        return isToMove(side) && r.listeTrouVide->activeInHierarchy() && requests().empty();
    }
};

TEST_F(WholeMatch, AgainstTheComputerEndsOnTheReplayPanelWithTheOutcomeBooked) {
    // Starting from 50 separates the two rewards: a win adds 10 and gives 60, a loss adds 5 and
    // gives 55.
    settings().setInt(keys::nbGold, 50);
    demarrer(Premier::Humain);
    jouerJusquauPanel(false);
    const bool perdu = cote(Side::Humain).aijePerdu();
    EXPECT_EQ(settings().getInt(keys::nombreVictoire), perdu ? 0 : 1);
    EXPECT_EQ(settings().getInt(keys::nombreDefaite), perdu ? 1 : 0);
    EXPECT_EQ(settings().getInt(keys::nbGold), perdu ? 55 : 60);
    EXPECT_EQ(driver.text("TextGold"), perdu ? "55" : "60");
    EXPECT_EQ(driver.text("TextResultat"), perdu ? "game.youloose" : "game.youwin");
    EXPECT_EQ(driver.text("TextRejouer"), "game.restart2");
    // This is the first match booked, so the total and the best score both equal the score of this
    // one match.
    const int score = settings().getInt(keys::scoreRougePartie);
    EXPECT_EQ(settings().getInt(keys::scoreTotalR), score);
    EXPECT_EQ(settings().getInt(keys::meilleurScoreR), score);
    if (!perdu) {
        EXPECT_EQ(settings().getInt(keys::nbPionPionPris), plateau(Side::Humain).total());
    }
}

TEST_F(WholeMatch, TwoPlayersOnOneDeviceEndOnTheReplayPanel) {
    config().match = match::MatchSpec::twoPlayers();
    demarrer(Premier::Bot);
    EXPECT_EQ(driver.text("TextQuiJoueIa"), "game.youstartplayer2");
    EXPECT_EQ(driver.text("TextIa"), "game.player2");
    EXPECT_FALSE(driver.visible("TextGold"));
    jouerJusquauPanel(true);
    const bool perdu = cote(Side::Humain).aijePerdu();
    EXPECT_EQ(settings().getInt(keys::nombreDefaite), perdu ? 1 : 0);
    // Unlike a loss against the computer, a loss here earns no gold; a win still adds 10.
    EXPECT_EQ(settings().getInt(keys::nbGold), perdu ? 0 : 10);
}

TEST_F(WholeMatch, TheReplayButtonStartsTheSameMatchAgain) {
    config().planChoisi = board::Plan::P28;
    demarrer(Premier::Humain);
    jouerJusquauPanel(false);
    driver.random().queueInt(0);
    driver.random().queueInt(0);
    ASSERT_EQ(driver.press("BoutonOuiRejouer"), platform::PressResult::Pressed);
    ASSERT_TRUE(driver.advanceUntil([&] { return !driver.visible("PanelRejouer") && driver.visible("PanelTour"); }, 5));
    EXPECT_FALSE(partieTerminee());
    // The chosen plan must outlive the restart, and the seeds of the finished match must not.
    EXPECT_EQ(plateau(Side::Humain), board::fixedLayout(board::Layout::L28, Side::Humain));
}

} // namespace
} // namespace semailles::match::testing
