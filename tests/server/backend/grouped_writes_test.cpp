#include "test_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace semailles::backend::testing {
namespace {

// Writes that arrive together are committed together: each must still get its own answer and
// leave exactly its own change, whatever else is in its batch.
class GroupedWrites : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        auto loaded = loadZoneMap(sourceZonesPath(), error);
        ASSERT_TRUE(loaded) << error;
        map = *loaded;
        store->initZones(map);
    }

    // Runs `write(thread, round)` on many threads at once, so that their writes queue together.
    template <class Write> void together(int threads, int rounds, Write write) {
        std::atomic<int> ready{0};
        std::vector<std::thread> running;
        for (int t = 0; t < threads; ++t)
            running.emplace_back([&, t] {
                ++ready;
                while (ready < threads)
                    std::this_thread::yield();
                for (int round = 0; round < rounds; ++round)
                    write(t, round);
            });
        for (auto& r : running)
            r.join();
    }

    TestStore where;
    std::unique_ptr<Store> store = where.open();
    ZoneMap map;
};

TEST_F(GroupedWrites, EachCounterUpdateAnswersForItsOwnAccount) {
    // Names that a batched statement must carry as they are.
    const std::vector<std::string> names = {"Awa",     "quote\"d", "back\\slash", "com,ma",
                                            "{brace}", "sp ace",   "Ωmega",       "NULL"};
    for (const std::string& name : names)
        ASSERT_TRUE(store->createAccount({name, {}, "", {}, "", "", {}}));
    const int threads = static_cast<int>(names.size()) * 2;
    std::vector<std::vector<bool>> answers(threads);
    together(threads, 20, [&](int t, int round) {
        // Even threads update their account, odd ones an account that does not exist.
        std::string name = t % 2 ? "nobody-" + std::to_string(t) : names[t / 2];
        answers[t].push_back(store->updateCounters(name, "linux", {t, round, 100 * t, 0}));
    });
    for (int t = 0; t < threads; ++t) {
        EXPECT_EQ(answers[t], std::vector<bool>(20, t % 2 == 0)) << t;
        if (t % 2) continue;
        auto account = store->findAccount(names[t / 2]);
        ASSERT_TRUE(account) << names[t / 2];
        EXPECT_EQ(account->counters.victoire, t) << names[t / 2];
        EXPECT_EQ(account->counters.defaite, 19) << names[t / 2]; // the last round stays
        EXPECT_EQ(account->counters.score, 100 * t) << names[t / 2];
    }
    EXPECT_FALSE(store->findAccount("nobody-1"));
}

TEST_F(GroupedWrites, AWriteThatFailsLeavesTheOthersOfItsBatchStored) {
    ASSERT_TRUE(store->createAccount({"Kofi", {}, "", {}, "", "", {}}));
    store->addPushDevice("p-taken", "hash");
    std::atomic<int> refused{0};
    together(8, 10, [&](int t, int round) {
        if (t % 2) {
            try {
                store->addPushDevice("p-taken", "other"); // the id is taken: this write fails
            } catch (const StoreError&) {
                ++refused;
            }
        } else {
            EXPECT_TRUE(store->updateCounters("Kofi", "linux", {t, round, 0, 0}));
            store->addPushDevice("p-" + std::to_string(t) + "-" + std::to_string(round), "hash");
            store->applyZoneIncrement(map, 0, Team::Bleu, 1);
        }
    });
    EXPECT_EQ(refused, 40);
    EXPECT_EQ(store->pushDeviceTokenHash("p-taken"), "hash");
    for (int t = 0; t < 8; t += 2)
        for (int round = 0; round < 10; ++round)
            EXPECT_TRUE(store->pushDeviceTokenHash("p-" + std::to_string(t) + "-" + std::to_string(round)));
    EXPECT_EQ(store->findAccount("Kofi")->counters.defaite, 9);
    EXPECT_EQ(store->zoneStates(map)[0].scorebleu, 40); // every report counted once, none lost
}

TEST_F(GroupedWrites, ZoneReportsAreAllCountedAndTheLatestSnapshotIsTheStoredMap) {
    // Zone 0 is locked: its score only adds up, in whatever order the reports are applied.
    std::vector<std::vector<ZoneSnapshot>> seen(8);
    together(8, 25, [&](int t, int) {
        seen[t].push_back(
            store->applyZoneIncrement(map, t % 2 ? 0 : 3, t % 4 < 2 ? Team::Bleu : Team::Rouge, 2));
    });
    std::vector<std::uint64_t> versions;
    const ZoneSnapshot* latest = nullptr;
    for (const auto& snapshots : seen)
        for (const ZoneSnapshot& s : snapshots) {
            versions.push_back(s.version);
            if (!latest || s.version > latest->version) latest = &s;
        }
    std::sort(versions.begin(), versions.end());
    EXPECT_EQ(std::adjacent_find(versions.begin(), versions.end()), versions.end()); // no two alike
    auto stored = store->zoneStates(map);
    EXPECT_EQ(stored[0].scorerouge + stored[0].scorebleu, 4 * 25 * 2);
    ASSERT_TRUE(latest);
    for (std::size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(latest->states[i].scorerouge, stored[i].scorerouge) << i;
        EXPECT_EQ(latest->states[i].scorebleu, stored[i].scorebleu) << i;
        EXPECT_EQ(latest->states[i].hold, stored[i].hold) << i;
        EXPECT_EQ(latest->states[i].royaumeactuelle, stored[i].royaumeactuelle) << i;
    }
}

} // namespace
} // namespace semailles::backend::testing
