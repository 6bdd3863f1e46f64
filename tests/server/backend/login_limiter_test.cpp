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

TEST_F(Limiter, ABurstOfTheLimitThenOneAttemptPerShareOfAMinute) {
    LoginLimiter limiter({0, 3}, clock);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(limiter.allow("1.2.3.4", "Awa")) << i;
    EXPECT_FALSE(limiter.allow("1.2.3.4", "Awa"));
    EXPECT_FALSE(limiter.allow("5.6.7.8", "Awa")); // the name is limited whatever the address
    EXPECT_TRUE(limiter.allow("1.2.3.4", "Kofi"));
    now += 19s;
    EXPECT_FALSE(limiter.allow("1.2.3.4", "Awa"));
    now += 1s; // a third of a minute gives back one of three
    EXPECT_TRUE(limiter.allow("1.2.3.4", "Awa"));
    EXPECT_FALSE(limiter.allow("1.2.3.4", "Awa"));
    now += 1h; // never more than the burst
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(limiter.allow("1.2.3.4", "Awa")) << i;
    EXPECT_FALSE(limiter.allow("1.2.3.4", "Awa"));
}

TEST_F(Limiter, AnAddressIsLimitedOverEveryName) {
    LoginLimiter limiter({2, 0}, clock);
    EXPECT_TRUE(limiter.allow("::1", "a"));
    EXPECT_TRUE(limiter.allow("::1", "b"));
    EXPECT_FALSE(limiter.allow("::1", "c"));
    EXPECT_TRUE(limiter.allow("127.0.0.1", "c"));
}

TEST_F(Limiter, ARefusedAttemptCostsNeitherBucket) {
    LoginLimiter limiter({2, 1}, clock);
    EXPECT_TRUE(limiter.allow("10.0.0.1", "Awa"));
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(limiter.allow("10.0.0.1", "Awa")); // refused by the name
    EXPECT_TRUE(limiter.allow("10.0.0.1", "Kofi"));     // the address still has its second attempt
}

TEST_F(Limiter, ZeroMeansNoLimit) {
    LoginLimiter limiter({0, 0}, clock);
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(limiter.allow("::1", "Awa"));
}

} // namespace
} // namespace semailles::backend
