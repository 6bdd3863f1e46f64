// The wallet and the record over a settings store.
#include "platform/settings/memory_settings_store.h"
#include "progress/record.h"
#include "progress/wallet.h"

#include <gtest/gtest.h>

namespace semailles::progress {
namespace {

TEST(Wallet, APurchaseThatWouldEmptyThePurseIsRefusedAndTakesNothing) {
    platform::MemorySettingsStore settings;
    Wallet wallet(settings);
    // 6 - 5 leaves 1, which is accepted; 1 - 1 would leave 0, which is refused. spendGold() needs
    // a balance above the price.
    EXPECT_EQ(wallet.addGold(6), 6);
    EXPECT_TRUE(wallet.spendGold(5));
    EXPECT_EQ(wallet.gold(), 1);
    EXPECT_FALSE(wallet.spendGold(1));
    EXPECT_EQ(settings.getInt(keys::nbGold), 1);
}

TEST(Wallet, APriceTheBalanceCoversIsPaidDownToNothing) {
    platform::MemorySettingsStore settings;
    Wallet wallet(settings);
    wallet.addGold(500);
    // Unlike spendGold(), pay() accepts a price equal to the balance: 501 out of 500 is refused,
    // 500 out of 500 leaves 0.
    EXPECT_FALSE(wallet.pay(501));
    EXPECT_EQ(wallet.gold(), 500);
    EXPECT_TRUE(wallet.pay(500));
    EXPECT_EQ(settings.getInt(keys::nbGold), 0);
}

TEST(Record, TheFirstMatchOpensBothCountersAndTheFirstScoreIsTheBest) {
    platform::MemorySettingsStore settings;
    Record record(settings);
    // No value means no match was ever opened, which differs from having played with zero
    // victories.
    EXPECT_EQ(record.victoiresSiJoue(), std::nullopt);
    record.ouvrir();
    EXPECT_EQ(record.victoiresSiJoue(), 0);
    record.defaite();
    record.ouvrir(); // a second opening keeps what was booked
    EXPECT_EQ(record.defaites(), 1);

    record.enregistrerScore(keys::scoreRougePartie, 0);
    EXPECT_EQ(record.meilleurScore(), 0);
    record.enregistrerScore(keys::scoreRougePartie, 140);
    record.enregistrerScore(keys::scoreRougePartie, 90);
    EXPECT_EQ(record.meilleurScore(), 140);
    // 0 + 140 + 90 = 230: each score is added to the total, the best stays at 140, and the match
    // key holds the latest, 90.
    EXPECT_EQ(record.scoreTotal(), 230);
    EXPECT_EQ(settings.getInt(keys::scoreRougePartie), 90);
}

} // namespace
} // namespace semailles::progress
