#pragma once

#include "match/seams/match_hooks.h"
#include "match/seams/online_match.h"

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace semailles::match::testing {

// Hooks that remember what the match asked of them.
struct RecordingQuests final : QuestHooks {
    std::vector<std::tuple<int, int, int>> validations; // (validation, slot, amount)
    void valider(int validation, int slot, int amount) override { validations.emplace_back(validation, slot, amount); }
};

// Each entry is the method's name, followed by a space and the number where there is one, as in
// "victoiresEtNiveau 3".
struct RecordingAchievements final : Achievements {
    std::vector<std::string> calls;
    void victoiresEtNiveau(int n) override { calls.push_back("victoiresEtNiveau " + std::to_string(n)); }
    void premierePartieAvecAmi() override { calls.push_back("premierePartieAvecAmi"); }
    void premiereDefenseZone() override { calls.push_back("premiereDefenseZone"); }
    void premierePartieEnLigne() override { calls.push_back("premierePartieEnLigne"); }
    void deblocageTutoriel() override { calls.push_back("deblocageTutoriel"); }
    void victoireFaceAuGeneral() override { calls.push_back("victoireFaceAuGeneral"); }
    void victoireFaceAloukouza() override { calls.push_back("victoireFaceAloukouza"); }
    void victoireFaceAMakoko() override { calls.push_back("victoireFaceAMakoko"); }
    void victoireFaceAVeyzo() override { calls.push_back("victoireFaceAVeyzo"); }
    void bestOfTheBest() override { calls.push_back("bestOfTheBest"); }
    void letsconquerTheWorld() override { calls.push_back("letsconquerTheWorld"); }
    void trackerTips() override { calls.push_back("trackerTips"); }
};

struct RecordingLeaderboards final : Leaderboards {
    std::vector<std::pair<Classement, long long>> posts;
    void posterScore(Classement classement, long long score) override { posts.emplace_back(classement, score); }
};

// Serves two hooks with one object, so both counts can be read in the same place.
struct Counting final : ProfileSync, MatchStatistics {
    int saves = 0;
    int statistics = 0;
    void sauvegarderEtSynchroniser() override { ++saves; }
    void calculerStatistiques() override { ++statistics; }
};

// One object can stand for sound, screen and scene loading at once; a test assigns the same
// pointer to each hook it wants to watch.
struct RecordingDevice final : SoundEffects, ScreenControl, SceneLoader {
    std::vector<std::string> sounds;
    std::vector<std::string> scenes;
    int awake = 0;
    // The final underscore keeps the counter apart from the method, since a class cannot give a
    // field and a function the same name.
    int paysageGauche_ = 0;
    int paysageDroite_ = 0;
    // The view is copied into a string, because the text behind it need not outlive the call.
    void play(std::string_view sound) override { sounds.emplace_back(sound); }
    void garderEcranAllume() override { ++awake; }
    void paysageGauche() override { ++paysageGauche_; }
    void paysageDroite() override { ++paysageDroite_; }
    void ChargementScene(std::string_view nom) override { scenes.emplace_back(nom); }
};

struct RecordingOnline final : OnlineMatch {
    std::vector<std::string> calls;
    void demarrer() override { calls.push_back("demarrer"); }
    void envoyerTrou(std::string_view nom) override { calls.push_back("envoyerTrou " + std::string(nom)); }
    // The side is written by its board name, so Side::Bot gives "demarrerMinuteur bot".
    void demarrerMinuteur(board::Side side) override {
        calls.push_back("demarrerMinuteur " + std::string(board::sideName(side)));
    }
    void finDePartie() override { calls.push_back("finDePartie"); }
    void demanderRejouer() override { calls.push_back("demanderRejouer"); }
    void refuserRejouer() override { calls.push_back("refuserRejouer"); }
    void quitterSalle() override { calls.push_back("quitterSalle"); }
    // Starts at 1, the local player alone. A test sets it to 2 to let the opponent arrive, and the
    // next query returns the new value.
    int joueurs = 1;
    int nombreDeJoueurs() const override { return joueurs; }
};

} // namespace semailles::match::testing
