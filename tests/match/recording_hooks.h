#pragma once

#include "match/match_hooks.h"

#include <string>
#include <tuple>
#include <vector>

namespace semailles::match::testing {

// Hooks that remember what the match asked of them.
struct RecordingQuests final : QuestHooks {
    std::vector<std::tuple<int, int, int>> validations; // (validation, slot, amount)
    void valider(int validation, int slot, int amount) override { validations.emplace_back(validation, slot, amount); }
};

struct RecordingAchievements final : Achievements {
    std::vector<std::string> calls;
    void victoiresEtNiveau(int n) override { calls.push_back("victoiresEtNiveau " + std::to_string(n)); }
    void premierePartieAvecAmi() override { calls.push_back("premierePartieAvecAmi"); }
    void premiereDefenseZone() override { calls.push_back("premiereDefenseZone"); }
    void premierePartieEnLigne() override { calls.push_back("premierePartieEnLigne"); }
};

struct Counting final : ProfileSync, MatchStatistics {
    int saves = 0;
    int statistics = 0;
    void sauvegarderEtSynchroniser() override { ++saves; }
    void calculerStatistiques() override { ++statistics; }
};

struct RecordingDevice final : SoundEffects, ScreenControl, SceneLoader {
    std::vector<std::string> sounds;
    std::vector<std::string> scenes;
    int awake = 0;
    void play(std::string_view sound) override { sounds.emplace_back(sound); }
    void garderEcranAllume() override { ++awake; }
    void ChargementScene(std::string_view nom) override { scenes.emplace_back(nom); }
};

} // namespace semailles::match::testing
