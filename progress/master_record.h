#pragma once

#include "platform/services/settings_store.h"
#include "progress/settings_keys.h"

namespace semailles::progress {

// A classic win at this adaptive level, the highest, opens Master.
inline constexpr int kMasterUnlockLevel = 5;

// Master's own record: whether the player has opened it, and the wins and losses against it, kept apart
// from the classic record that the adaptive level follows.
class MasterRecord {
public:
    explicit MasterRecord(platform::SettingsStore& settings) : settings_(settings) {}

    bool unlocked() const { return settings_.hasKey(keys::maitreDebloque); }
    void unlock() { settings_.setInt(keys::maitreDebloque, 1); }

    int wins() const { return settings_.getInt(keys::victoiresMaitre); }
    int losses() const { return settings_.getInt(keys::defaitesMaitre); }
    void win() { settings_.setInt(keys::victoiresMaitre, wins() + 1); }
    void loss() { settings_.setInt(keys::defaitesMaitre, losses() + 1); }

private:
    platform::SettingsStore& settings_;
};

} // namespace semailles::progress
