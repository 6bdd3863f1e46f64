// The history against its real SQLite file: the bound, reopening, a killed writer, a file it cannot use.
#include "history/sqlite_match_history.h"
#include "sample_matches.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace semailles::history {
namespace {

using platform::testing::TempFolder;
using testing::sampleMatch;

// Keeps the logged lines so a test can count and search them. The level is dropped.
class RecordingLog final : public platform::Log {
  public:
    // The line is copied into a string, since the view need not outlive the call.
    void write(platform::LogLevel, std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

// The first score serves as a serial number: it shows which matches are left, and in what order,
// once old ones are dropped.
MatchRecord numbered(int n) {
    MatchRecord record = sampleMatch();
    record.scores[0] = n;
    return record;
}

TEST(SqliteMatchHistory, KeepsTheLast500NewestFirstAcrossReopening) {
    TempFolder folder;
    const auto file = folder / historyFileName;
    {
        // This opening lives only inside the block, because a file still held by one history
        // refuses a second opener.
        auto opened = SqliteMatchHistory::open(file);
        ASSERT_TRUE(opened.history) << opened.error;
        // 505 matches go in and 500 stay: 1 to 5 are dropped, so the newest is 505 and the oldest
        // 6.
        for (int n = 1; n <= static_cast<int>(kHistoryBound) + 5; ++n)
            ASSERT_TRUE(opened.history->add(numbered(n)));
        const auto& matches = opened.history->matches();
        ASSERT_EQ(matches.size(), kHistoryBound);
        EXPECT_EQ(matches.front().record.scores[0], 505);
        EXPECT_EQ(matches.back().record.scores[0], 6);
    }
    auto reopened = SqliteMatchHistory::open(file);
    ASSERT_TRUE(reopened.history) << reopened.error;
    const auto& matches = reopened.history->matches();
    ASSERT_EQ(matches.size(), kHistoryBound);
    EXPECT_EQ(matches.front().record, numbered(505));
    EXPECT_EQ(matches.back().record.scores[0], 6);
    EXPECT_EQ(reopened.history->find(matches.front().id), numbered(505));
    ASSERT_TRUE(reopened.history->add(numbered(506)));
    // Ids keep growing after a reopening: the one given to 506 must exceed those read back from
    // the file.
    EXPECT_GT(reopened.history->matches().front().id, matches[1].id);
}

TEST(MemoryMatchHistory, KeepsTheSameBound) {
    MemoryMatchHistory history;
    for (int n = 1; n <= static_cast<int>(kHistoryBound) + 1; ++n)
        history.add(numbered(n));
    EXPECT_EQ(history.matches().size(), kHistoryBound);
    EXPECT_EQ(history.matches().back().record.scores[0], 2);
    // 501 adds push out the first match, so 2 is the oldest left and id 1 finds nothing.
    EXPECT_FALSE(history.find(1));
}

// A match that add() has returned for is on the disk: the writer is killed at once, without closing.
TEST(SqliteMatchHistory, AMatchAddedSurvivesTheProcessBeingKilled) {
    TempFolder folder;
    const auto file = folder / historyFileName;
    // The child writes one byte here after add() has returned, so the kill cannot come before the
    // match is stored.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        auto opened = SqliteMatchHistory::open(file);
        // _exit runs none of the exit handlers copied from the test process by the fork.
        if (!opened.history || !opened.history->add(numbered(7))) ::_exit(3);
        const char done = 1;
        if (::write(ready[1], &done, 1) != 1) ::_exit(4);
        ::pause();
        ::_exit(5);
    }
    ::close(ready[1]);
    char done = 0;
    // If the child exits early, read returns 0 instead of blocking, because the parent has closed
    // its own writing end.
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Death by signal proves the child was still holding the history open and never closed it in
    // the normal way.
    ASSERT_TRUE(WIFSIGNALED(status));

    auto reopened = SqliteMatchHistory::open(file);
    ASSERT_TRUE(reopened.history) << reopened.error;
    ASSERT_EQ(reopened.history->matches().size(), 1u);
    EXPECT_EQ(reopened.history->matches().front().record, numbered(7));
}

TEST(SqliteMatchHistory, AFileThatIsNoDatabaseIsLeftAloneAndTheRunKeepsMatchesInMemory) {
    TempFolder folder;
    const auto file = folder / historyFileName;
    std::ofstream(file) << "not a database, but the player's own file";
    RecordingLog log;
    auto history = openMatchHistory(folder.path(), log);
    // Falling back to memory is reported exactly once, and the history returned still takes
    // matches.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("cannot open"), std::string::npos) << log.lines[0];
    EXPECT_TRUE(history->add(sampleMatch()));
    EXPECT_EQ(history->matches().size(), 1u);
    std::ifstream in(file);
    std::string content;
    std::getline(in, content);
    EXPECT_EQ(content, "not a database, but the player's own file");
}

TEST(SqliteMatchHistory, ASecondOpenerIsRefused) {
    TempFolder folder;
    // The first history must stay alive while the second open is tried, as it is what holds the
    // file.
    auto first = SqliteMatchHistory::open(folder / historyFileName);
    ASSERT_TRUE(first.history) << first.error;
    auto second = SqliteMatchHistory::open(folder / historyFileName);
    EXPECT_FALSE(second.history);
}

} // namespace
} // namespace semailles::history
