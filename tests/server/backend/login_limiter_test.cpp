#include "server/backend/login_limiter.h"

#include <gtest/gtest.h>

namespace semailles::backend {
namespace {

using namespace std::chrono_literals;

class Limiter : public ::testing::Test {
  protected:
    LoginLimiter::Clock::time_point now{};
    LoginLimiter::Now clock = [this] { return now; };
};

TEST_F(Limiter, AnAddressHasABurstOfItsLimitThenOneAttemptPerShareOfAMinute) {
    LoginLimiter limiter({3, 0}, clock);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(limiter.attempt("1.2.3.4", "name" + std::to_string(i)).allowed) << i;
    LoginDecision refused = limiter.attempt("1.2.3.4", "Kofi");
    EXPECT_FALSE(refused.allowed);
    EXPECT_EQ(refused.waitSeconds, 20);
    EXPECT_TRUE(limiter.attempt("5.6.7.8", "Kofi").allowed); // another address is not held back
    now += 19s;
    EXPECT_FALSE(limiter.attempt("1.2.3.4", "Kofi").allowed);
    now += 1s; // a third of a minute gives back one of three
    EXPECT_TRUE(limiter.attempt("1.2.3.4", "Kofi").allowed);
    EXPECT_FALSE(limiter.attempt("1.2.3.4", "Kofi").allowed);
    now += 1h; // never more than the burst
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(limiter.attemptAddress("1.2.3.4").allowed) << i;
    EXPECT_FALSE(limiter.attemptAddress("1.2.3.4").allowed);
}

TEST_F(Limiter, WrongPasswordsForANameWaitTwiceAsLongEachUntilARightOne) {
    LoginLimiter limiter({0, 100}, clock);
    for (int i = 0; i < LoginLimiter::kFreeFailuresPerAddress; ++i)
        ASSERT_TRUE(limiter.attempt("10.0.0.1", "Awa").allowed) << i;
    for (int wait : {1, 2, 4, 8, 16}) {
        LoginDecision refused = limiter.attempt("10.0.0.1", "Awa");
        EXPECT_FALSE(refused.allowed);
        EXPECT_EQ(refused.waitSeconds, wait);
        now += std::chrono::seconds(wait) - 1ms;
        EXPECT_FALSE(limiter.attempt("10.0.0.1", "Awa").allowed) << wait;
        now += 1ms;
        EXPECT_TRUE(limiter.attempt("10.0.0.1", "Awa").allowed) << wait;
    }
    EXPECT_TRUE(limiter.attempt("10.0.0.1", "Kofi").allowed); // each name has its own count
    // The waits stop growing at a quarter of an hour.
    for (int i = 0; i < 20; ++i) {
        now += LoginLimiter::kLongestWait;
        ASSERT_TRUE(limiter.attempt("10.0.0.1", "Awa").allowed) << i;
    }
    EXPECT_EQ(limiter.attempt("10.0.0.1", "Awa").waitSeconds, 900);
    // A right password clears the count.
    now += LoginLimiter::kLongestWait;
    ASSERT_TRUE(limiter.attempt("10.0.0.1", "Awa").allowed);
    limiter.succeeded("10.0.0.1", "Awa");
    for (int i = 0; i < LoginLimiter::kFreeFailuresPerAddress; ++i)
        EXPECT_TRUE(limiter.attempt("10.0.0.1", "Awa").allowed) << i;
    EXPECT_FALSE(limiter.attempt("10.0.0.1", "Awa").allowed);
    // An hour without attempts forgets them.
    now += LoginLimiter::kForgetFailuresAfter;
    EXPECT_TRUE(limiter.attempt("10.0.0.1", "Awa").allowed);
}

// About one wrong password every 6 s from ever new addresses, for an hour: the guessers get few
// tries, and the owner, from the address it logged in from, always gets in.
TEST_F(Limiter, AFloodFromOtherAddressesNeverHoldsTheOwnerBack) {
    LoginLimiter limiter({120, 10}, clock);
    ASSERT_TRUE(limiter.attempt("192.0.2.1", "Awa").allowed);
    limiter.succeeded("192.0.2.1", "Awa");
    int guesses = 0;
    for (int i = 0; i < 600; ++i) {
        now += 6s;
        std::string attacker = "198.51.100." + std::to_string(i % 200);
        if (limiter.attempt(attacker, "Awa").allowed) ++guesses;
        if (i % 50 == 0) {
            LoginDecision owner = limiter.attempt("192.0.2.1", "Awa");
            ASSERT_TRUE(owner.allowed) << i;
            limiter.succeeded("192.0.2.1", "Awa");
        }
    }
    // Ten free, then waits of 1, 2, 4 ... 512 s and a quarter of an hour each: about two dozen.
    EXPECT_LE(guesses, 30);
    // An address the owner never used is held back with the guessers, and told for how long.
    LoginDecision elsewhere = limiter.attempt("203.0.113.9", "Awa");
    EXPECT_FALSE(elsewhere.allowed);
    EXPECT_GT(elsewhere.waitSeconds, 0);
    EXPECT_LE(elsewhere.waitSeconds, 900);
}

TEST_F(Limiter, TheOwnersOwnMistakesStillSlowItDown) {
    LoginLimiter limiter({0, 10}, clock);
    limiter.attempt("192.0.2.1", "Awa");
    limiter.succeeded("192.0.2.1", "Awa");
    for (int i = 0; i < LoginLimiter::kFreeFailuresPerAddress; ++i)
        ASSERT_TRUE(limiter.attempt("192.0.2.1", "Awa").allowed) << i;
    EXPECT_FALSE(limiter.attempt("192.0.2.1", "Awa").allowed);
}

TEST_F(Limiter, ARefusedAttemptCostsNothing) {
    LoginLimiter limiter({2, 1}, clock);
    EXPECT_TRUE(limiter.attempt("10.0.0.1", "Awa").allowed);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(limiter.attempt("10.0.0.2", "Awa").allowed); // a stranger's wrong password waits
    EXPECT_TRUE(limiter.attempt("10.0.0.2", "Kofi").allowed);     // and costs the address nothing
    EXPECT_TRUE(limiter.attempt("10.0.0.2", "Ama").allowed);
    EXPECT_FALSE(limiter.attempt("10.0.0.2", "Zoe").allowed);
}

TEST_F(Limiter, ZeroMeansNoLimit) {
    LoginLimiter limiter({0, 0}, clock);
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(limiter.attempt("::1", "Awa").allowed);
}

} // namespace
} // namespace semailles::backend
