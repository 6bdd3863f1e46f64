/*
 * Pins down the computer player's choices, from the weakest picker to the master. Small grids with
 * known answers test the simple pickers, and ScriptedDraw replaces chance: it hands out listed
 * numbers and records the bounds it was asked for. The PlayIa tests then check how level, map and
 * plan lead to a depth, and the depth to a picker, by comparing playIa() with the picker called
 * directly. The master is tested last, on positions where the right hole is known.
 */
#include "ai/pickers.h"

#include "board/grids.h"
#include "board/layouts.h"
#include "board/scripted_draw.h"

#include <gtest/gtest.h>

namespace semailles::ai {
namespace {

using board::Plan;
using board::testing::grid;
using board::testing::ScriptedDraw;

// The defaults leave the level alone to decide: no map difficulty and the Base plan.
PlayIaSetting setting(int level, std::optional<int> map = std::nullopt, Plan plan = Plan::Base,
                      Mode mode = Mode::NdiriNaMo) {
    PlayIaSetting s;
    s.niveauIa = level;
    s.niveauDifficulteMap = map;
    s.plan = plan;
    s.mode = mode;
    return s;
}

TEST(VeryEasy, LastPlayableInScanOrder) {
    // The single seed at {1, 6} does not make a playable hole, so {1, 2} is the last one. With
    // nothing playable, as in the next line, the answer is {0, 0}.
    EXPECT_EQ(iaTresFacile(grid({{{0, 5}, 2}, {{1, 2}, 3}, {{1, 6}, 1}})), (HoleCoord{1, 2}));
    EXPECT_EQ(iaTresFacile(grid({{{1, 6}, 1}})), (HoleCoord{0, 0}));
}

TEST(Easy, NeverTheFirstPlayableHole) {
    const HalfBoard two = grid({{{0, 5}, 2}, {{1, 2}, 3}});
    ScriptedDraw draw({1});
    EXPECT_EQ(iaFacile(two, draw), (HoleCoord{1, 2}));
    // The draw is asked from 1, which leaves out index 0, the first playable hole. The upper bound
    // is the number of playable holes and is itself excluded: two holes ask for (1, 2), three for
    // (1, 3).
    EXPECT_EQ(draw.asked, (std::vector<std::pair<int, int>>{{1, 2}}));

    const HalfBoard three = grid({{{0, 5}, 2}, {{1, 2}, 3}, {{1, 7}, 2}});
    ScriptedDraw pickThird({2});
    EXPECT_EQ(iaFacile(three, pickThird), (HoleCoord{1, 7}));
    EXPECT_EQ(pickThird.asked, (std::vector<std::pair<int, int>>{{1, 3}}));

    // With one playable hole or none there is nothing to choose, so no number may be drawn.
    ScriptedDraw unused({});
    EXPECT_EQ(iaFacile(grid({{{1, 2}, 3}}), unused), (HoleCoord{1, 2}));
    EXPECT_EQ(iaFacile(HalfBoard{}, unused), (HoleCoord{0, 0}));
    EXPECT_TRUE(unused.asked.empty());
}

TEST(Level, FollowsTheRecord) {
    struct Case {
        std::optional<int> wins;
        int defeats, level;
    };
    // The cases sit on both sides of each step in wins minus defeats: 20 - 10 = 10 is still level
    // 2, 21 - 10 = 11 is level 3. No recorded wins, or far more defeats, stay at level 1.
    const Case cases[] = {{std::nullopt, 0, 1}, {5, 0, 1}, {16, 10, 2}, {20, 10, 2}, {21, 10, 3}, {25, 10, 3},
                          {26, 10, 4}, {30, 10, 4}, {31, 10, 5}, {0, 40, 1}};
    for (const auto& c : cases) EXPECT_EQ(majNiveau(c.wins, c.defeats), c.level) << c.defeats;
    EXPECT_EQ(niveauNomCle(1), "game.veryeasy");
    EXPECT_EQ(niveauNomCle(3), "game.easy");
    EXPECT_EQ(niveauNomCle(4), "game.normale");
    EXPECT_EQ(niveauNomCle(6), "game.hard");
}

TEST(PlayIa, DepthFromLevelMapAndPlan) {
    EXPECT_EQ(playIaDepth(setting(2)), 2);
    // A map difficulty replaces the level, so level 5 on map 1 searches at depth 1. Challenge3 and
    // Challenge6 give 5 over both, while Challenge4 keeps the level's depth.
    EXPECT_EQ(playIaDepth(setting(5, 1)), 1);
    EXPECT_EQ(playIaDepth(setting(1, std::nullopt, Plan::Challenge3)), 5);
    EXPECT_EQ(playIaDepth(setting(1, 2, Plan::Challenge6)), 5);
    EXPECT_EQ(playIaDepth(setting(3, std::nullopt, Plan::Challenge4)), 3);
}

TEST(PlayIa, PickerByDepth) {
    const HalfBoard bot = board::fixedLayout(board::Layout::Base, Side::Bot);
    const HalfBoard humain = board::fixedLayout(board::Layout::Base, Side::Humain);
    int counter = 0;
    ScriptedDraw none({});
    EXPECT_EQ(playIa(bot, humain, setting(1), none, counter), (BotMove{iaTresFacile(bot), 1}));
    ScriptedDraw easy({3});
    // A second draw with the same script, because the pick made inside playIa() uses up the first.
    ScriptedDraw easyAgain({3});
    EXPECT_EQ(playIa(bot, humain, setting(3), easy, counter), (BotMove{iaFacile(bot, easyAgain), 3}));
    const HoleCoord searched = moromax(bot, humain, 5, Side::Bot, Mode::Avion, counter).hole();
    EXPECT_EQ(playIa(bot, humain, setting(5, std::nullopt, Plan::Base, Mode::Avion), none, counter), (BotMove{searched, 5}));
    const HoleCoord inverse = moromaxInverse(bot, humain, 2, Side::Bot, Mode::Avion, counter).hole();
    int fresh = 0;
    // Challenge4 takes the inverse search at depth 2 although the level is 1. Only the hole is
    // compared here, not the level shown.
    EXPECT_EQ(playIa(bot, humain, setting(1, std::nullopt, Plan::Challenge4, Mode::Avion), none, fresh).hole,
              inverse);
}

TEST(PlayIa, UnplayableChoiceFallsBackToTheEasyPick) {
    const HalfBoard bot = grid({{{0, 0}, 1}, {{0, 4}, 2}, {{1, 5}, 2}});
    ScriptedDraw draw({1});
    // {0, 0} holds one seed and cannot be played, so the easy pick takes over: of {0, 4} and {1,
    // 5}, the drawn 1 means the second. A playable choice, as below, is returned unchanged.
    EXPECT_EQ(jouableOuFacile({0, 0}, bot, draw), (HoleCoord{1, 5}));
    EXPECT_EQ(jouableOuFacile({0, 4}, bot, draw), (HoleCoord{0, 4}));
}

// Master on two positions whose answer is known: the capture that leaves the other side without a move (the
// quiet hole keeps the match going), and, in the General's duel, any hole but the 16-seed store, which
// would lose at once.
struct MasterCase {
    const char* what;
    HalfBoard bot, humain;
    Mode mode;
    EndRule rule;
    HoleCoord chosen;
    bool exactly; // the hole itself, or any hole but it
};

class Master : public ::testing::TestWithParam<MasterCase> {};

TEST_P(Master, PlaysTheKnownAnswer) {
    const MasterCase& c = GetParam();
    ScriptedDraw none({});
    const BotMove move = playIaMaitre(c.bot, c.humain, c.mode, none, c.rule);
    EXPECT_EQ(move.levelShown, kMasterLevel) << c.what;
    // Needed for the case that accepts any hole but one: without it an unplayable hole would pass
    // the next check.
    EXPECT_TRUE(board::isPlayable(c.bot, move.hole)) << c.what;
    // When exactly is true the move must be the chosen hole; when it is false it must be a
    // different one.
    EXPECT_EQ(move.hole == c.chosen, c.exactly) << c.what;
}

// The last argument names the cases Capture and Store after their exactly flag. Names must be
// unique within the suite, so a third case needs another way to be named.
INSTANTIATE_TEST_SUITE_P(
    Positions, Master,
    ::testing::Values(
        MasterCase{"the winning capture", grid({{{0, 3}, 2}, {{0, 1}, 1}, {{1, 5}, 2}}),
                   grid({{{0, 6}, 3}, {{1, 6}, 2}, {{1, 0}, 4}}), Mode::Avion, EndRule::Classic, {0, 3}, true},
        MasterCase{"the General's store kept", board::fixedLayout(board::Layout::General, Side::Bot),
                   board::fixedLayout(board::Layout::General, Side::Humain), Mode::NdiriNaMo, EndRule::GeneralDuel,
                   {0, 0}, false}),
    [](const ::testing::TestParamInfo<MasterCase>& info) { return info.param.exactly ? "Capture" : "Store"; });

} // namespace
} // namespace semailles::ai
