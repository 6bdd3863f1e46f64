/*
 * Decides whether a shop item or board can be bought, and carries out the purchase in the settings
 * store. A purchase goes from buy through the shared template to verdict, which reads ownership,
 * requirement and gold, and then to the payment and the writes listed by whatBuyingDoes. The rules
 * themselves only read settings or build lists; buy and use are where the store changes, each
 * inside a transaction.
 */
#include "progress/economy/shop_rules.h"

#include "progress/wallet.h"

namespace semailles::progress {

namespace {

void writeAll(const std::vector<Write>& writes, platform::SettingsStore& settings) {
    for (const auto& [key, value] : writes)
        settings.setString(key, value);
}

// Goods is ShopItem or ShopBoard, and its type picks the matching verdict and whatBuyingDoes. The
// verdict is taken inside the transaction, so the payment follows from the same state that was
// checked.
template <class Goods> Verdict buyGoods(const Goods& goods, platform::SettingsStore& settings) {
    Verdict result = Verdict::Buyable;
    settings.transaction([&] {
        result = verdict(goods, settings);
        if (result != Verdict::Buyable) return;
        Wallet(settings).pay(goods.price);
        writeAll(whatBuyingDoes(goods), settings);
    });
    return result;
}

} // namespace

bool playedOnlineBefore(const platform::SettingsStore& settings) {
    return settings.hasKey(keys::firstGameEnLigne) || settings.hasKey(keys::questProgress(5));
}

bool owns(const ShopItem& item, const platform::SettingsStore& settings) {
    if (item.flag.empty()) return false;
    if (settings.hasKey(item.flag)) return true;
    return item.flag == kFriendPlay.flag && playedOnlineBefore(settings);
}

bool mayInviteFriends(const platform::SettingsStore& settings) {
    return owns(kFriendPlay, settings);
}

bool covers(const ShopItem& item, int gold) {
    return gold >= item.price;
}

bool covers(const ShopBoard& board, int gold) {
    // Strictly more than the price: a 750 board is refused at 750 gold and sold at 751, and one
    // priced 0 still needs 1 gold in the purse.
    return gold - board.price > 0;
}

Verdict verdict(const ShopItem& item, const platform::SettingsStore& settings) {
    // Ownership comes first, so an owned item never reads as locked or too dear. The requirement
    // comes before the gold: 900 gold for an 800 item still gives Locked while its stage key is
    // absent.
    if (owns(item, settings)) return Verdict::Owned;
    switch (item.requirement) {
    case Requirement::StageReached:
        if (!settings.hasKey(item.stage)) return Verdict::Locked;
        break;
    case Requirement::None:
        break;
    }
    return covers(item, settings.getInt(keys::nbGold)) ? Verdict::Buyable : Verdict::ShortOfGold;
}

Verdict verdict(const ShopBoard& board, const platform::SettingsStore& settings) {
    if (settings.hasKey(board.name)) return Verdict::Owned;
    return covers(board, settings.getInt(keys::nbGold)) ? Verdict::Buyable : Verdict::ShortOfGold;
}

std::string_view messageKey(const ShopItem& item, Verdict verdict) {
    if (verdict == Verdict::Locked) return item.lockKey;
    return messageKey(verdict);
}

std::string_view messageKey(Verdict verdict) {
    switch (verdict) {
    case Verdict::Owned:
        return "game.shop.dejapaye";
    case Verdict::Locked:
    case Verdict::ShortOfGold:
        return "game.shop.montantnok";
    case Verdict::Buyable:
        break;
    }
    return "game.shop.montantok";
}

std::vector<Write> whatBuyingDoes(const ShopItem& item) {
    if (item.flag.empty()) return {};
    return {{item.flag, "true"}};
}

std::vector<Write> whatBuyingDoes(const ShopBoard& board) {
    std::vector<Write> writes{{board.name, std::string(board.name)}};
    for (Write& write : whatUsingDoes(board))
        writes.push_back(std::move(write));
    return writes;
}

std::vector<Write> whatUsingDoes(const ShopBoard& board) {
    return {{keys::plateauSkin, std::string(board.name)}, {keys::couleurNbPion, std::string(board.couleur)}};
}

Verdict buy(const ShopItem& item, platform::SettingsStore& settings) {
    // Cards that open a panel have price 0, no flag and no requirement, so verdict would call them
    // Buyable; they are turned away here.
    if (item.opens != CardOpens::Purchase) return Verdict::Locked;
    return buyGoods(item, settings);
}

Verdict buy(const ShopBoard& board, platform::SettingsStore& settings) {
    return buyGoods(board, settings);
}

bool use(const ShopBoard& board, platform::SettingsStore& settings) {
    if (!settings.hasKey(board.name)) return false;
    settings.transaction([&] { writeAll(whatUsingDoes(board), settings); });
    return true;
}

} // namespace semailles::progress
