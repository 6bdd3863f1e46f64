#pragma once

#include "platform/services/settings_store.h"
#include "progress/settings_keys.h"

#include <optional>
#include <string_view>

namespace semailles::progress {

// The player's record on this device: victories, defeats and scores, kept in the settings store.
class Record {
public:
    explicit Record(platform::SettingsStore& settings) : settings_(settings) {}

    // Nothing until the first match has ended: the computer's level reads "never played" from it.
    std::optional<int> victoiresSiJoue() const {
        if (!settings_.hasKey(keys::nombreVictoire)) return std::nullopt;
        return settings_.getInt(keys::nombreVictoire);
    }
    int victoires() const { return settings_.getInt(keys::nombreVictoire); }
    int defaites() const { return settings_.getInt(keys::nombreDefaite); }
    // Both counters at 0 once a match ends, if this is the first.
    void ouvrir() {
        if (settings_.hasKey(keys::nombreVictoire)) return;
        settings_.setInt(keys::nombreVictoire, 0);
        settings_.setInt(keys::nombreDefaite, 0);
    }
    void victoire() { settings_.setInt(keys::nombreVictoire, victoires() + 1); }
    void defaite() { settings_.setInt(keys::nombreDefaite, defaites() + 1); }

    int meilleurScore() const { return settings_.getInt(keys::meilleurScoreR); }
    int scoreTotal() const { return settings_.getInt(keys::scoreTotalR); }
    // A match's running score under `cleScore`: added to the total, and the best score when it beats it
    // (the first score recorded is the best so far).
    void enregistrerScore(std::string_view cleScore, int score) {
        const bool premier = !settings_.hasKey(keys::scoreTotalR);
        if (premier || score > meilleurScore()) settings_.setInt(keys::meilleurScoreR, score);
        settings_.setInt(cleScore, score);
        settings_.setInt(keys::scoreTotalR, premier ? score : scoreTotal() + score);
    }

private:
    platform::SettingsStore& settings_;
};

} // namespace semailles::progress
