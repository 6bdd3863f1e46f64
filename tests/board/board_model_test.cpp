/*
 * Checks the geometry of the board and the names of its holes. A hole can be given as row and
 * column, as a scan index or as a position on the sowing track, and the tests make sure these
 * views agree in both directions. Facing holes and hole names build on the same coordinates.
 */
#include "board/half_board.h"
#include "board/hole_names.h"
#include "board/layouts.h"

#include <gtest/gtest.h>

namespace semailles::board {
namespace {

// Row 0 is walked towards column 0 and row 1 towards column 7, so the wraps are (0, 0) to (1, 0)
// and (1, 7) to (0, 7).
TEST(Track, WrapsBetweenRowsBothWays) {
    EXPECT_EQ(getProchainTrou({0, 0}), (HoleCoord{1, 0}));
    EXPECT_EQ(getProchainTrou({1, 7}), (HoleCoord{0, 7}));
    EXPECT_EQ(getProchainTrou({0, 5}), (HoleCoord{0, 4}));
    EXPECT_EQ(getProchainTrou({1, 2}), (HoleCoord{1, 3}));
    EXPECT_EQ(precedentTrou({1, 0}), (HoleCoord{0, 0}));
    EXPECT_EQ(precedentTrou({0, 7}), (HoleCoord{1, 7}));
    EXPECT_EQ(precedentTrou({1, 3}), (HoleCoord{1, 2}));
    EXPECT_EQ(precedentTrou({0, 4}), (HoleCoord{0, 5}));
}

// Sixteen steps that mark all sixteen holes and end at the start prove one single cycle; two
// shorter loops would leave holes unmarked.
TEST(Track, SixteenStepsComeBackAndVisitEveryHole) {
    for (int s = 0; s < kHoles; ++s) {
        const HoleCoord start = holeAtScan(s);
        HoleCoord h = start;
        bool seen[kHoles] = {};
        for (int k = 0; k < kHoles; ++k) {
            seen[scanIndex(h)] = true;
            EXPECT_EQ(precedentTrou(getProchainTrou(h)), h);
            h = getProchainTrou(h);
        }
        EXPECT_EQ(h, start);
        for (bool b : seen) EXPECT_TRUE(b);
    }
}

// Column c faces column 7 - c, so 2 faces 5, in both of the other side's rows.
TEST(Facing, FrontHoleFacesMirroredColumn) {
    const FacingHoles f = facingHoles({0, 2});
    EXPECT_EQ(f.front, (HoleCoord{0, 5}));
    EXPECT_EQ(f.back, (HoleCoord{1, 5}));
    for (int c = 0; c < kColumns; ++c) {
        const int i = trackIndex({0, c});
        EXPECT_EQ(holeAtTrack(facingFrontOnTrack(i)), facingHoles({0, c}).front);
        EXPECT_EQ(holeAtTrack(facingBackOnTrack(i)), facingHoles({0, c}).back);
    }
}

TEST(HalfBoard, RowsScanAndCoordinatesAgree) {
    const HalfBoard b = HalfBoard::fromRows({1, 2, 3, 4, 5, 6, 7, 8}, {9, 10, 11, 12, 13, 14, 15, 16});
    EXPECT_EQ(b.at(0, 0), 1);
    EXPECT_EQ(b.at(0, 7), 8);
    EXPECT_EQ(b.at(1, 0), 9);
    EXPECT_EQ(b.at(1, 7), 16);
    EXPECT_EQ(b.onTrack(0), 8); // (0, 7) starts the track
    EXPECT_EQ(HalfBoard::fromScan(b.toScan()), b);
    // The sum of 1 to 16.
    EXPECT_EQ(getNbPion(b), 136);
    EXPECT_EQ(getNbPion(fixedLayout(Layout::Base, Side::Humain)), 32);
}

// Column 3 has seeds in front only and is left out; columns 1 and 6 have both holes filled and
// come back in ascending order.
TEST(HalfBoard, BouffableColumnsNeedBothHoles) {
    HalfBoard bot;
    bot.set(0, 3, 2);
    bot.set(1, 1, 1);
    bot.set(0, 1, 1);
    bot.set(0, 6, 4);
    bot.set(1, 6, 1);
    EXPECT_EQ(getCoordTrousBouffableIa(bot), (std::vector<int>{1, 6}));
}

TEST(HoleNames, NameAndParseEveryHole) {
    for (Side side : {Side::Humain, Side::Bot})
        for (int s = 0; s < kHoles; ++s) {
            const HoleCoord h = holeAtScan(s);
            const std::string name = holeName(side, h);
            EXPECT_EQ(parseHoleName(name), (NamedHole{side, h})) << name;
            EXPECT_EQ(IsHumainTour(name), side == Side::Humain);
            EXPECT_EQ(IsIATour(name), side == Side::Bot);
        }
    EXPECT_EQ(holeName(Side::Humain, {1, 7}), "TrouH17");
    EXPECT_EQ(holeName(Side::Bot, {0, 3}), "TrouIA03");
}

TEST(HoleNames, RejectsAnythingElse) {
    // Names are matched exactly: row 2, column 8, a missing digit, a trailing letter and lower
    // case are all refused.
    for (const char* bad : {"", "TrouH", "TrouH2", "TrouH28", "TrouH08x", "TrouIA18", "TrouI00", "trouh00", "TrouH-1",
                            "TrouIA0"}) {
        EXPECT_FALSE(parseHoleName(bad)) << bad;
        EXPECT_FALSE(IsHumainTour(bad)) << bad;
        EXPECT_FALSE(IsIATour(bad)) << bad;
    }
}

} // namespace
} // namespace semailles::board
