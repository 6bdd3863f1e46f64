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

// Random matches between two players on one device: after every animated move the live holes hold what
// the rules give when the same move runs to completion, and every hole holds as many pooled seed objects
// as its count says.
class AnimatedMoves : public MatchFixture, public ::testing::WithParamInterface<int> {
protected:
    board::HoleCoord auHasard(const HalfBoard& grid, std::mt19937& rng) {
        std::vector<board::HoleCoord> jouables;
        for (int s = 0; s < board::kHoles; ++s)
            if (board::isPlayable(grid, board::holeAtScan(s))) jouables.push_back(board::holeAtScan(s));
        return jouables[std::uniform_int_distribution<std::size_t>(0, jouables.size() - 1)(rng)];
    }

    void verifierPions() {
        std::size_t pions = 0;
        for (Side side : {Side::Humain, Side::Bot})
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 8; ++c) {
                    UnTrou* hole = cote(side).trou({r, c});
                    ASSERT_EQ(hole->listePion.size(), static_cast<std::size_t>(hole->nbPion));
                    pions += hole->listePion.size();
                }
        EXPECT_EQ(pions, 64u);
    }
};

TEST_P(AnimatedMoves, EveryMoveEndsOnTheBoardsOfTheWholeMove) {
    const int match = GetParam();
    std::mt19937 rng(static_cast<unsigned>(match));
    constexpr board::Plan plans[] = {board::Plan::Base, board::Plan::P118, board::Plan::P28};
    config().isSinglePlayer = false;
    config().planChoisi = plans[match % 3];
    config().modeChoisi = match % 2 ? board::Mode::Avion : board::Mode::NdiriNaMo;
    settings().setInt(keys::tempsAcceleration, 1);
    demarrer(match % 4 < 2 ? Premier::Humain : Premier::Bot);
    if (match % 5 == 0) driver.tap({640, 700}, 2);

    for (int coups = 0; !partieTerminee(); ++coups) {
        ASSERT_LT(coups, 3000);
        const Side side = cote(Side::Humain).jeJoue ? Side::Humain : Side::Bot;
        ASSERT_TRUE(attendreTour(side));
        if (partieTerminee()) break;
        HalfBoard mover = plateau(side);
        HalfBoard opponent = plateau(board::other(side));
        const board::HoleCoord hole = auHasard(mover, rng);
        board::playMove(mover, opponent, hole, config().modeChoisi);

        ASSERT_EQ(toucher(side, hole), platform::PressResult::Pressed);
        ASSERT_TRUE(attendreFinDuCoup(side, 3600));
        ASSERT_EQ(plateau(side), mover) << "move " << coups << " from " << board::holeName(side, hole);
        ASSERT_EQ(plateau(board::other(side)), opponent) << "move " << coups;
        verifierPions();
    }
}

INSTANTIATE_TEST_SUITE_P(RandomMatches, AnimatedMoves, ::testing::Range(0, 40));

} // namespace
} // namespace semailles::match::testing
