/*
 * Plays whole matches through the scene, one frame at a time, and compares them with the plain
 * rules. Before a touch the two half-boards are copied and board::playMove runs the move on the
 * copies; once the turn has passed or the match is over, the scene's boards must equal them. The
 * test parameter seeds the random choices and selects the setup, so a failing match can be
 * repeated by its number.
 */
#include "match_fixture.h"

#include "board/rules.h"
#include "progress/settings_keys.h"

#include <random>
#include <vector>

namespace semailles::match::testing {
namespace {

namespace keys = progress::keys;
using board::HalfBoard;
using board::Side;

// Random matches between two players on one device: after every animated move the board model holds what
// the rules give when the same move runs to completion, and on every frame of the move the holes show the
// model, seed objects included.
class AnimatedMoves : public MatchFixture, public ::testing::WithParamInterface<int> {
protected:
    // The grid must have a playable hole: on an empty list, size() - 1 would wrap around to a huge
    // index.
    board::HoleCoord auHasard(const HalfBoard& grid, std::mt19937& rng) {
        std::vector<board::HoleCoord> jouables;
        for (int s = 0; s < board::kHoles; ++s)
            if (board::isPlayable(grid, board::holeAtScan(s))) jouables.push_back(board::holeAtScan(s));
        return jouables[std::uniform_int_distribution<std::size_t>(0, jouables.size() - 1)(rng)];
    }
};

TEST_P(AnimatedMoves, EveryMoveEndsOnTheBoardsOfTheWholeMove) {
    const int match = GetParam();
    std::mt19937 rng(static_cast<unsigned>(match));
    constexpr board::Plan plans[] = {board::Plan::Base, board::Plan::P118, board::Plan::P28};
    config().match = match::MatchSpec::twoPlayers();
    // Match 7, for example, takes P118 (7 % 3 = 1), Avion (odd) and the bot as starter (7 % 4 =
    // 3).
    config().planChoisi = plans[match % 3];
    config().modeChoisi = match % 2 ? board::Mode::Avion : board::Mode::NdiriNaMo;
    settings().setInt(keys::tempsAcceleration, 1);
    demarrer(match % 4 < 2 ? Premier::Humain : Premier::Bot);
    if (match % 5 == 0) driver.tap({640, 700}, 2);

    for (int coups = 0; !partieTerminee(); ++coups) {
        ASSERT_LT(coups, 3000);
        const Side side = isToMove(Side::Humain) ? Side::Humain : Side::Bot;
        ASSERT_TRUE(attendreTour(side));
        // The wait can also end because the match did, and then there is no hole left to draw.
        if (partieTerminee()) break;
        HalfBoard mover = plateau(side);
        HalfBoard opponent = plateau(board::other(side));
        const board::HoleCoord hole = auHasard(mover, rng);
        board::playMove(mover, opponent, hole, config().modeChoisi);

        ASSERT_EQ(toucher(side, hole), platform::PressResult::Pressed);
        // The last move passes no turn, so the end of the match must stop this loop too.
        for (int frame = 0; !partieTerminee() && !isToMove(board::other(side)); ++frame) {
            ASSERT_LT(frame, 60 * 3600);
            driver.frames(1);
            ASSERT_TRUE(viewShowsModel()) << "move " << coups << ", frame " << frame;
        }
        ASSERT_EQ(plateau(side), mover) << "move " << coups << " from " << board::holeName(side, hole);
        ASSERT_EQ(plateau(board::other(side)), opponent) << "move " << coups;
        EXPECT_TRUE(model().hand().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(RandomMatches, AnimatedMoves, ::testing::Range(0, 40));

} // namespace
} // namespace semailles::match::testing
