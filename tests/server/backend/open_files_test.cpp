/*
 * Lowers the process's soft limit on open files to 256, then checks that raiseOpenFileLimit()
 * brings it up to the hard limit and reports the change.
 */
#include "server/http/open_files.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace semailles::service {
namespace {

TEST(OpenFiles, TheSoftLimitIsRaisedToTheHardOneAndSaidSo) {
    rlimit files{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &files), 0);
    if (files.rlim_max <= 256) GTEST_SKIP() << "a hard limit this low leaves nothing to raise";
    rlimit low = files;
    low.rlim_cur = 256; // lowering needs no privilege
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);

    std::string said = raiseOpenFileLimit();
    rlimit now{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &now), 0);
    EXPECT_EQ(now.rlim_cur, files.rlim_max);
    EXPECT_NE(said.find("raised from 256"), std::string::npos) << said;
    // With nothing left to raise, a second call names the hard limit instead.
    EXPECT_NE(raiseOpenFileLimit().find("(the hard limit)"), std::string::npos);
}

} // namespace
} // namespace semailles::service
