#pragma once

#include "platform/services/settings_store.h"
#include "progress/economy/shop_catalogue.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace semailles::progress {

// Where the player stands with an item or a board, the first that holds in this order.
enum class Verdict {
    Owned,
    Locked,      // its requirement does not hold
    ShortOfGold, // the gold does not cover the price
    Buyable,
};

// Whether the player has the item: bought, or, for friend play, had before it was sold (see
// playedOnlineBefore).
bool owns(const ShopItem& item, const platform::SettingsStore& settings);
// A player who started an online match before friend play was sold may have played a friend: the
// stored "first online match" achievement or a running "wins with a friend" quest shows it, and such a
// player keeps inviting friends.
bool playedOnlineBefore(const platform::SettingsStore& settings);
// Whether this player may invite a friend to a match.
bool mayInviteFriends(const platform::SettingsStore& settings);

// An item's price may take the purse down to nothing; a board must leave at least one gold.
bool covers(const ShopItem& item, int gold);
bool covers(const ShopBoard& board, int gold);

Verdict verdict(const ShopItem& item, const platform::SettingsStore& settings);
Verdict verdict(const ShopBoard& board, const platform::SettingsStore& settings);

// The purchase panel's message for a verdict.
std::string_view messageKey(const ShopItem& item, Verdict verdict);
std::string_view messageKey(Verdict verdict);

// One stored text a purchase writes.
using Write = std::pair<std::string_view, std::string>;

// What buying writes besides the gold: the item's flag; for a board its own key, and the board put in use.
std::vector<Write> whatBuyingDoes(const ShopItem& item);
std::vector<Write> whatBuyingDoes(const ShopBoard& board);
// What putting an owned board in use writes.
std::vector<Write> whatUsingDoes(const ShopBoard& board);

// Buys when the verdict is Buyable, as one transaction: the gold paid and what buying does, or nothing.
// The verdict that held; Buyable means bought.
Verdict buy(const ShopItem& item, platform::SettingsStore& settings);
Verdict buy(const ShopBoard& board, platform::SettingsStore& settings);
// Puts an owned board in use; false, and nothing written, when it is not owned.
bool use(const ShopBoard& board, platform::SettingsStore& settings);

} // namespace semailles::progress
