/*
 * Checks that limit records come back in the order asked, lapse at their time, and lose no update
 * made at the same moment from several threads. All access goes through update(), which hands a
 * callback the records of the given keys to read or rewrite in place.
 */
#include "server/backend/limit_records.h"
#include "test_store.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace semailles::backend::testing {
namespace {

// The records the login limits count in: the store's where nodes share it, else a node's memory.
class Records : public ::testing::Test {
  protected:
    TestStore where;
    std::unique_ptr<Store> store = where.open();
    MemoryLimitRecords memory;
    // Bound last, because members are initialised in declaration order and this one needs both the
    // store and the memory.
    LimitRecords& records = store->sharedLimitRecords() ? *store->sharedLimitRecords() : memory;

    std::vector<std::string> read(const std::vector<std::string>& keys, std::int64_t nowMs) {
        std::vector<std::string> texts;
        records.update(keys, nowMs, [&](std::vector<LimitRecords::Record>& r) {
            for (const auto& record : r) texts.push_back(record.text);
        });
        return texts;
    }
};

TEST_F(Records, ComeInTheOrderAskedAndAreForgottenAtTheirTime) {
    records.update({"n b", "a a"}, 1000, [](std::vector<LimitRecords::Record>& r) {
        r[0] = {"name", 5000};
        r[1] = {"address", 2000};
    });
    // Asked in another order than written, with an unknown key between them, which reads as empty
    // text. The address expires at 2000: still there at 1999, gone at 2000.
    EXPECT_EQ(read({"a a", "z none", "n b"}, 1999), (std::vector<std::string>{"address", "", "name"}));
    EXPECT_EQ(read({"a a", "n b"}, 2000), (std::vector<std::string>{"", "name"}));
    // Writing an empty record forgets the name before its time, 5000.
    records.update({"n b"}, 3000, [](std::vector<LimitRecords::Record>& r) { r[0] = {}; });
    EXPECT_EQ(read({"n b"}, 3000), (std::vector<std::string>{""}));
}

// Each update reads and writes as one step: increments made at once are all counted.
TEST_F(Records, UpdatesOfOneKeyGoInTurn) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            // Eight threads of ten increments must give 80.
            for (int i = 0; i < 10; ++i)
                records.update({"a x", "p y"}, 1, [](std::vector<LimitRecords::Record>& r) {
                    int n = r[0].text.empty() ? 0 : std::stoi(r[0].text);
                    r[0] = {std::to_string(n + 1), 1'000'000};
                });
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(read({"a x"}, 1), (std::vector<std::string>{"80"}));
}

} // namespace
} // namespace semailles::backend::testing
