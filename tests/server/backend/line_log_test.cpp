/*
 * Eight threads write numbered lines through one LineLog into a temporary file, which is read back
 * once the log is destroyed. Parsing shows that no line was cut or mixed with another, and the
 * counters show that none was lost or reordered within a writer.
 */
#include "server/backend/line_log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

namespace semailles::backend {
namespace {

TEST(LineLog, EveryLineComesOutWholeBeforeTheLogCloses) {
    std::FILE* file = std::tmpfile();
    ASSERT_TRUE(file);
    constexpr int kThreads = 8, kLines = 500;
    {
        // The scope ends before the file is read, because the log's destructor must have written
        // out whatever was still pending.
        LineLog log(fileno(file));
        std::vector<std::thread> writers;
        for (int t = 0; t < kThreads; ++t)
            writers.emplace_back([&log, t] {
                for (int i = 0; i < kLines; ++i)
                    log.write("writer " + std::to_string(t) + " line " + std::to_string(i));
            });
        for (auto& w : writers)
            w.join();
    }
    std::rewind(file);
    std::string text;
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        text.append(chunk, n);
    std::fclose(file);

    std::istringstream lines(text);
    std::vector<int> nextOf(kThreads, 0);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        int t = -1, i = -1;
        ASSERT_EQ(std::sscanf(line.c_str(), "writer %d line %d", &t, &i), 2) << line;
        ASSERT_GE(t, 0);
        ASSERT_LT(t, kThreads);
        EXPECT_EQ(i, nextOf[t]++) << "each writer's lines keep their order";
    }
    EXPECT_EQ(count, kThreads * kLines);
}

} // namespace
} // namespace semailles::backend
