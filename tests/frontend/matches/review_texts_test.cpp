#include "frontend/matches/review_texts.h"

#include <gtest/gtest.h>

namespace semailles::frontend {
namespace {

// The seeds a move gave up take the word of their number: "1 seed", and Russian's three forms.
TEST(ReviewTexts, TheSeedsWordFollowsTheirNumber) {
    constexpr std::string_view one = "game.parties.graine", few = "game.parties.graines.quelques",
                               many = "game.parties.graines";
    const std::pair<int, std::string_view> table[] = {{0, many},  {1, one},   {2, few},   {4, few},  {5, many},
                                                      {11, many}, {12, many}, {14, many}, {21, one}, {22, few},
                                                      {25, many}, {101, one}, {111, many}};
    for (const auto& [n, key] : table) EXPECT_EQ(seedsKey(n), key) << n;
}

} // namespace
} // namespace semailles::frontend
