/*
 * Checks that self-play output depends on the seed and the number of matches alone, by comparing
 * the printed text of runs that differ in frame skipping or thread count.
 */
#include "app/game/selfplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace {

std::string played(int matches, std::uint32_t rngSeed, bool skipQuietFrames) {
    std::ostringstream out;
    EXPECT_EQ(semailles::app::runSelfplay(matches, rngSeed, out, skipQuietFrames), 0);
    return out.str();
}

std::string playedSeparately(int matches, std::uint32_t rngSeed, int jobs) {
    std::ostringstream out;
    EXPECT_EQ(semailles::app::runSeparateSelfplay(matches, rngSeed, jobs, out), 0);
    return out.str();
}

TEST(Selfplay, SkippingQuietFramesPlaysTheMatchesOfRunningEveryFrame) {
    EXPECT_EQ(played(6, 5, true), played(6, 5, false));
}

// Seven matches give seven lines, in the same order with 1, 3 or 16 threads, the last being more
// threads than matches.
TEST(Selfplay, SeparateMatchesPrintTheSameLinesWhateverTheThreads) {
    const std::string oneThread = playedSeparately(7, 5, 1);
    EXPECT_EQ(std::count(oneThread.begin(), oneThread.end(), '\n'), 7);
    EXPECT_EQ(playedSeparately(7, 5, 3), oneThread);
    EXPECT_EQ(playedSeparately(7, 5, 16), oneThread);
    // The first is the first of a series with the same seed.
    EXPECT_EQ(oneThread.substr(0, oneThread.find('\n') + 1), played(1, 5, true));
}

} // namespace
