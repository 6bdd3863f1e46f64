/*
 * Checks the percentage earned when played holes are compared pair by pair with the best ones, the
 * weights written to the out vector, and the rounding to hundredths.
 */
#include "ai/efficiency.h"

#include <gtest/gtest.h>

namespace semailles::ai {
namespace {

TEST(Efficiency, WeightsRiseThenFall) {
    const std::vector<std::string> played = {"0", "TrouH00", "TrouH01", "TrouH02", "TrouH03", "TrouH04"};
    const std::vector<std::string> best = {"1", "TrouH10", "TrouH01", "TrouH02", "TrouH13", "TrouH14"};
    std::vector<int> ponderation;
    // The matches at indexes 2 and 3 weigh 3 and 4; that 7 out of a total of 13 is 53.846, rounded
    // to 53.85.
    EXPECT_FLOAT_EQ(efficacite(played, best, ponderation), 53.85f);
    EXPECT_EQ(ponderation, (std::vector<int>{0, 0, 3, 4, 0, 0}));
}

TEST(Efficiency, FirstPairNeverMatches) {
    std::vector<int> ponderation;
    EXPECT_FLOAT_EQ(efficacite(std::vector<std::string>{"0", "TrouH05"}, std::vector<std::string>{"1", "TrouH05"},
                               ponderation),
                    66.67f);
}

TEST(Efficiency, NothingRecordedIsZero) {
    std::vector<int> ponderation;
    EXPECT_EQ(efficacite({}, {}, ponderation), 0.0f);
}

// The first three inputs are exact in binary, so they are true ties: 1212.5 hundredths goes down
// to 1212, 1237.5 up to 1238.
TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    EXPECT_FLOAT_EQ(roundToHundredths(12.125f), 12.12f);
    EXPECT_FLOAT_EQ(roundToHundredths(12.375f), 12.38f);
    EXPECT_FLOAT_EQ(roundToHundredths(0.625f), 0.62f);
    EXPECT_FLOAT_EQ(roundToHundredths(53.846153f), 53.85f);
    EXPECT_FLOAT_EQ(roundToHundredths(100.0f), 100.0f);
}

} // namespace
} // namespace semailles::ai
