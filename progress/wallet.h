#pragma once

#include "platform/services/settings_store.h"
#include "progress/settings_keys.h"

namespace semailles::progress {

// The player's gold and attack points, kept in the settings store; every change is stored at once.
class Wallet {
public:
    explicit Wallet(platform::SettingsStore& settings) : settings_(settings) {}

    int gold() const { return settings_.getInt(keys::nbGold); }
    // Returns the new balance.
    int addGold(int amount) {
        const int balance = gold() + amount;
        settings_.setInt(keys::nbGold, balance);
        return balance;
    }
    // A purchase leaves at least one gold: refused, and nothing taken, when it would not.
    bool spendGold(int amount) {
        const int balance = gold() - amount;
        if (balance <= 0) return false;
        settings_.setInt(keys::nbGold, balance);
        return true;
    }

    // A price the balance covers is taken, down to nothing; refused, and nothing taken, when it does not.
    bool pay(int price) {
        const int balance = gold() - price;
        if (balance < 0) return false;
        settings_.setInt(keys::nbGold, balance);
        return true;
    }

    int attackPoints() const { return settings_.getInt(keys::kpa); }

private:
    platform::SettingsStore& settings_;
};

} // namespace semailles::progress
