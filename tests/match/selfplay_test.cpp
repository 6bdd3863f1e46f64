/*
 * Runs the self-play program into a string stream and checks its printed lines: their form, the
 * cycle of plans and variants, and that the seed alone decides the matches.
 */
#include "app/game/selfplay.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> lignes(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(Selfplay, PrintsOneLinePerMatchCyclingPlansAndVariants) {
    std::ostringstream out;
    ASSERT_EQ(semailles::app::runSelfplay(7, 5, out), 0);
    const auto lines = lignes(out.str());
    ASSERT_EQ(lines.size(), 7u);
    // Fifteen numbers with a comma and one without: the sixteen holes of a half.
    const std::string counts = "(\\d+,){15}\\d+";
    const std::regex form("match (\\d+) plan=(Base|P118|P28) variant=(NdiriNaMo|Avion) first=(humain|bot) "
                          "loser=(humain|bot) moves=(Trou(H|IA)[01][0-7],)*Trou(H|IA)[01][0-7] humain=" +
                          counts + " bot=" + counts + " seconds=[0-9.]+");
    const char* plans[] = {"Base", "P118", "P28"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[i], m, form)) << lines[i];
        EXPECT_EQ(m[1], std::to_string(i));
        EXPECT_EQ(m[2], plans[i % 3]);
        // The variant changes after each full round of three plans: matches 0 to 2 are NdiriNaMo,
        // 3 to 5 Avion, and 6 is NdiriNaMo again.
        EXPECT_EQ(m[3], (i / 3) % 2 ? "Avion" : "NdiriNaMo");
    }
}

// The whole text is compared, including the seconds field, so that value must be repeatable too
// and cannot be measured clock time.
TEST(Selfplay, TheSameRngSeedPlaysTheSameMatches) {
    std::ostringstream first, second, other;
    ASSERT_EQ(semailles::app::runSelfplay(3, 11, first), 0);
    ASSERT_EQ(semailles::app::runSelfplay(3, 11, second), 0);
    ASSERT_EQ(semailles::app::runSelfplay(3, 12, other), 0);
    EXPECT_EQ(first.str(), second.str());
    EXPECT_NE(first.str(), other.str());
}

} // namespace
