// The shop's rules: what each item and board costs, whether it can be bought, what buying writes, and
// that a purchase is stored whole or not at all.
#include "platform/headless/crashing_settings_store.h"
#include "platform/settings/memory_settings_store.h"
#include "progress/economy/shop_rules.h"
#include "progress/settings_keys.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

namespace semailles::progress {
namespace {

using platform::MemorySettingsStore;

// Finds catalogue entries by key, sets up a store with some gold and flags, and checks what the
// shop rules answer and write. The verdict is tested first without buying, then buy and use are
// run and the store is read back. The lookups throw on an unknown key, so a mistyped one fails its
// test instead of checking another entry. The last tests use a store that stops saving at a chosen
// write, and compare what reached its disk with the states before and after a complete purchase.
const ShopItem& item(std::string_view flag) {
    for (const ShopItem& candidate : kShopItems)
        if (candidate.flag == flag) return candidate;
    throw std::invalid_argument("no item with that flag");
}

// Returns a reference to the entry in kShopBoards itself, so nothing is copied.
const ShopBoard& board(std::string_view name) {
    for (const ShopBoard& candidate : kShopBoards)
        if (candidate.name == name) return candidate;
    throw std::invalid_argument("no board of that name");
}

// The gold key is written even for 0, so a new store holds one key more than the distinct flags
// given.
MemorySettingsStore storeWith(int gold, std::initializer_list<std::string_view> flags) {
    MemorySettingsStore store;
    store.setInt(keys::nbGold, gold);
    for (std::string_view flag : flags)
        store.setString(flag, "true");
    return store;
}

struct ItemCase {
    const char* what;
    std::string_view item;
    int gold;
    // Keys set before the check. An initializer_list does not own its elements, so it must not be
    // kept after the loop over the rows.
    std::initializer_list<std::string_view> stored;
    Verdict verdict;
    std::string_view message;
};

// Gold equal to the price is enough for an item: 500 buys defi5Paye, 499 does not. Ownership wins
// over both a missing stage and an empty purse, as the boss4ePaye row with 0 gold shows. The
// message depends on the item as well as the verdict, since the two bosses have different texts
// for Locked. Friend play can also be owned without its own flag, through firstGameEnLigne.
TEST(ShopRules, EachItemsVerdictAndMessage) {
    for (const ItemCase& c : {
             ItemCase{"exactly the price", keys::defi5Paye, 500, {}, Verdict::Buyable, "game.shop.montantok"},
             ItemCase{"one short", keys::defi5Paye, 499, {}, Verdict::ShortOfGold, "game.shop.montantnok"},
             ItemCase{"bought before", keys::undo, 5000, {keys::undo}, Verdict::Owned, "game.shop.dejapaye"},
             ItemCase{"a boss before its stage", keys::boss3ePaye, 5000, {}, Verdict::Locked,
                      "game.shop.marchandbosslock"},
             ItemCase{"a boss at its stage", keys::boss3ePaye, 800, {keys::isTroisiemeDefiActive},
                      Verdict::Buyable, "game.shop.montantok"},
             ItemCase{"a boss at its stage, short of gold", keys::boss3ePaye, 799,
                      {keys::isTroisiemeDefiActive}, Verdict::ShortOfGold, "game.shop.montantnok"},
             ItemCase{"the last boss waits for the third stage, not the second", keys::boss4ePaye, 5000,
                      {keys::isTroisiemeDefiActive}, Verdict::Locked, "game.shop.bigbosslock"},
             ItemCase{"a boss bought, its stage gone", keys::boss4ePaye, 0, {keys::boss4ePaye}, Verdict::Owned,
                      "game.shop.dejapaye"},
             ItemCase{"the chat is sold", keys::chatPaye, 200, {}, Verdict::Buyable, "game.shop.montantok"},
             ItemCase{"a chat bought before stays owned", keys::chatPaye, 0, {keys::chatPaye}, Verdict::Owned,
                      "game.shop.dejapaye"},
             ItemCase{"friend play for a newcomer", keys::JepeuxJouerAvecUnAmi, 400, {}, Verdict::Buyable,
                      "game.shop.montantok"},
             ItemCase{"friend play after an online match", keys::JepeuxJouerAvecUnAmi, 0,
                      {keys::firstGameEnLigne}, Verdict::Owned, "game.shop.dejapaye"},
             ItemCase{"a two-player match on one device is not an online one", keys::JepeuxJouerAvecUnAmi, 0,
                      {keys::firstGameAvecAmi}, Verdict::ShortOfGold, "game.shop.montantnok"},
         }) {
        MemorySettingsStore store = storeWith(c.gold, c.stored);
        const ShopItem& i = item(c.item);
        EXPECT_EQ(verdict(i, store), c.verdict) << c.what;
        EXPECT_EQ(messageKey(i, verdict(i, store)), c.message) << c.what;
    }
}

TEST(ShopRules, APlayerWithAFriendsWinQuestRunningKeepsFriendPlay) {
    MemorySettingsStore store = storeWith(0, {});
    EXPECT_FALSE(mayInviteFriends(store));
    store.setInt(keys::questProgress(5), 1);
    EXPECT_TRUE(mayInviteFriends(store));
    // With 0 gold and no quest running, the same item is ShortOfGold; the quest's progress alone
    // turns the answer into Owned.
    EXPECT_EQ(buy(kFriendPlay, store), Verdict::Owned) << "nothing to pay for what the player has";
    EXPECT_EQ(store.getInt(keys::nbGold), 0);
}

// Unlike an item, a board needs more gold than its price. plateauBoisZebre is refused at 500 and
// sold at 501, and plateauBoisLosange still needs 1 gold in the purse.
TEST(ShopRules, ABoardMustLeaveOneGold) {
    struct Case {
        std::string_view board;
        int gold;
        Verdict verdict;
    };
    for (const Case& c : {Case{keys::plateauBoisZebre, 500, Verdict::ShortOfGold},
                          Case{keys::plateauBoisZebre, 501, Verdict::Buyable},
                          Case{keys::plateauBoisLosange, 0, Verdict::ShortOfGold},
                          Case{keys::plateauBoisLosange, 1, Verdict::Buyable},
                          Case{keys::plateauTronc, 2501, Verdict::Buyable}}) {
        MemorySettingsStore store = storeWith(c.gold, {});
        EXPECT_EQ(verdict(board(c.board), store), c.verdict) << c.board << " with " << c.gold;
    }
    MemorySettingsStore store = storeWith(0, {});
    // An owned board is stored under its own name with that name as the value, not "true" as for
    // items.
    store.setString(keys::plateauTronc, keys::plateauTronc);
    EXPECT_EQ(verdict(board(keys::plateauTronc), store), Verdict::Owned);
}

TEST(ShopRules, WhatBuyingWrites) {
    EXPECT_EQ(whatBuyingDoes(item(keys::tempsAcceleration)),
              (std::vector<Write>{{keys::tempsAcceleration, "true"}}));
    // Buying a board also puts it in use, hence the writes to plateauSkin and couleurNbPion. The
    // gold is not in this list; buy takes it separately.
    EXPECT_EQ(whatBuyingDoes(board(keys::plateauEbene)),
              (std::vector<Write>{{keys::plateauEbene, std::string(keys::plateauEbene)},
                                  {keys::plateauSkin, std::string(keys::plateauEbene)},
                                  {keys::couleurNbPion, "B"}}));
    for (const ShopItem& panel : kShopItems)
        if (panel.opens != CardOpens::Purchase) {
            EXPECT_TRUE(whatBuyingDoes(panel).empty()) << panel.titleKey;
        }
}

TEST(ShopRules, OnlyABuyableItemIsPaidFor) {
    struct Case {
        const char* what;
        std::string_view item;
        int gold;
        std::initializer_list<std::string_view> stored;
        Verdict verdict;
        int goldAfter;
    };
    for (const Case& c : {Case{"bought", keys::alerteVertePaye, 300, {}, Verdict::Buyable, 0},
                          Case{"short", keys::alerteVertePaye, 299, {}, Verdict::ShortOfGold, 299},
                          Case{"owned", keys::alerteVertePaye, 900, {keys::alerteVertePaye}, Verdict::Owned, 900},
                          Case{"locked", keys::boss3ePaye, 900, {}, Verdict::Locked, 900}}) {
        MemorySettingsStore store = storeWith(c.gold, c.stored);
        // A refused purchase must add no key. The size would not reveal a changed value, so the
        // gold is checked on its own.
        const std::size_t keysBefore = store.size();
        EXPECT_EQ(buy(item(c.item), store), c.verdict) << c.what;
        EXPECT_EQ(store.getInt(keys::nbGold), c.goldAfter) << c.what;
        EXPECT_EQ(store.hasKey(c.item), c.verdict == Verdict::Buyable || c.verdict == Verdict::Owned) << c.what;
        if (c.verdict != Verdict::Buyable) {
            EXPECT_EQ(store.size(), keysBefore) << c.what;
        }
    }
}

TEST(ShopRules, AnOwnedBoardIsPutInUseAndAnotherIsNot) {
    MemorySettingsStore store = storeWith(2000, {});
    EXPECT_EQ(buy(board(keys::plateauEbene), store), Verdict::Buyable);
    EXPECT_EQ(store.getInt(keys::nbGold), 500);
    EXPECT_TRUE(use(board(keys::plateauEbene), store));
    // The refused board must leave plateauSkin on the one put in use before it.
    EXPECT_FALSE(use(board(keys::plateauBrique), store));
    EXPECT_EQ(store.getString(keys::plateauSkin), keys::plateauEbene);
    EXPECT_EQ(buy(board(keys::plateauEbene), store), Verdict::Owned);
    EXPECT_EQ(store.getInt(keys::nbGold), 500);
}

// A process killed at any write of a purchase leaves the gold and the item as they were before it, or
// both as they are after it.
TEST(ShopRules, APurchaseKilledAtAnyWriteIsStoredWholeOrNotAtAll) {
    struct Case {
        const char* what;
        std::function<void(platform::SettingsStore&)> purchase;
    };
    for (const Case& c : {Case{"an item", [](platform::SettingsStore& s) { buy(item(keys::niveauSage), s); }},
                          Case{"a board", [](platform::SettingsStore& s) { buy(board(keys::plateauDesert), s); }}}) {
        // Runs the same writes on each store, so a write number counted on the clean one means the
        // same write on a killed one.
        auto prepare = [](platform::CrashingSettingsStore& s) {
            s.setInt(keys::nbGold, 3000);
            s.setString(keys::plateauSkin, keys::plateauBrique);
            s.setString(keys::couleurNbPion, "N");
        };
        platform::CrashingSettingsStore clean;
        prepare(clean);
        const MemorySettingsStore before = clean.disk();
        const std::int64_t start = clean.writes();
        c.purchase(clean);
        const MemorySettingsStore after = clean.disk();
        // If the purchase changed nothing, before and after would be equal and the comparison
        // below would prove nothing.
        ASSERT_FALSE(platform::sameSettings(before, after)) << c.what;
        ASSERT_GT(clean.writes() - start, 1) << c.what << ": more than one write to keep together";
        // Starts after the writes made by prepare, so each kill falls within the purchase, up to
        // and including its last counted write.
        for (std::int64_t k = start + 1; k <= clean.writes(); ++k) {
            platform::CrashingSettingsStore killed(k);
            prepare(killed);
            c.purchase(killed);
            // Without a kill the disk would simply match the complete purchase, and the check
            // would pass without testing anything.
            ASSERT_TRUE(killed.killed());
            EXPECT_TRUE(platform::sameSettings(killed.disk(), before) || platform::sameSettings(killed.disk(), after))
                << c.what << ", killed at write " << k;
        }
    }
}

// The same two writes, each on its own, as purchases were made: the kill between them is seen.
TEST(ShopRules, TheKilledStoreSeesTwoSeparateWritesTorn) {
    // The gold is write 1 and reaches the disk; the flag is write 2, where the kill falls, and
    // does not. This shows that the store can expose a half-stored purchase, which the test above
    // relies on. Reads from the store itself still find the flag, so such checks must look at
    // disk().
    platform::CrashingSettingsStore killed(2);
    killed.setInt(keys::nbGold, 100);
    killed.setString(keys::undo, "true");
    EXPECT_EQ(killed.disk().getInt(keys::nbGold), 100);
    EXPECT_FALSE(killed.disk().hasKey(keys::undo));
    EXPECT_TRUE(killed.hasKey(keys::undo)) << "the running game goes on reading what it wrote";
}

} // namespace
} // namespace semailles::progress
