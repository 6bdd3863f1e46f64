// A child process buys item after item from a real settings file and is killed with SIGKILL at a random
// moment; the reopened file must hold exactly the gold the items it owns left, never gold paid for an
// item it does not have.
#include "platform/settings/sqlite_settings_store.h"
#include "progress/economy/shop_rules.h"
#include "progress/settings_keys.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

namespace semailles::progress {
namespace {

constexpr int kPurse = 100000;

// Every item and board for sale, bought again and again from a full purse.
[[noreturn]] void buyForever(const std::filesystem::path& file) {
    platform::SqliteSettingsOpen opened = platform::SqliteSettingsStore::open(file);
    if (!opened.store) ::_exit(3);
    platform::SettingsStore& settings = *opened.store;
    for (int round = 0; round < 100000; ++round) {
        settings.transaction([&] {
            settings.deleteAll();
            settings.setInt(keys::nbGold, kPurse);
            settings.setString(keys::isTroisiemeDefiActive, "ok");
            settings.setString(keys::isQuatriemeDefiActive, "ok");
        });
        for (const ShopItem& item : kShopItems)
            buy(item, settings);
        for (const ShopBoard& board : kShopBoards)
            buy(board, settings);
    }
    ::_exit(4);
}

TEST(PurchaseKilled, TheFileNeverHoldsGoldPaidForAMissingItem) {
    std::random_device device;
    std::mt19937 random(device());
    int torn = 0;
    for (int round = 0; round < 12; ++round) {
        platform::testing::TempFolder folder;
        const std::filesystem::path file = folder / "settings.sqlite3";
        pid_t child = ::fork();
        if (child == 0) buyForever(file);
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 30000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the buyer ended on its own with " << WEXITSTATUS(status);

        platform::SqliteSettingsOpen reopened = platform::SqliteSettingsStore::open(file);
        ASSERT_TRUE(reopened.store) << reopened.error;
        const platform::SettingsStore& settings = *reopened.store;
        if (!settings.hasKey(keys::nbGold)) continue; // killed before its first purse
        int spent = 0;
        for (const ShopItem& item : kShopItems)
            if (!item.flag.empty() && settings.hasKey(item.flag)) spent += item.price;
        for (const ShopBoard& board : kShopBoards)
            if (settings.hasKey(board.name)) spent += board.price;
        if (settings.getInt(keys::nbGold) != kPurse - spent) ++torn;
        EXPECT_EQ(settings.getInt(keys::nbGold), kPurse - spent) << "round " << round;
    }
    EXPECT_EQ(torn, 0);
}

} // namespace
} // namespace semailles::progress
