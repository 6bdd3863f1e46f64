#pragma once

#include "match/seams/match_archive.h"

#include <memory>
#include <string_view>

namespace semailles::match {

// What later layers do at the moments a match names. Each is optional: a hook nobody has wired yet is
// simply not called, so nothing here pretends to work.

// The quest validations, by their number, for the quest slot (1 to 3) that holds the quest.
class QuestHooks {
public:
    virtual ~QuestHooks() = default;
    // amount: the seeds of a capture for the validations that take one, 0 otherwise.
    virtual void valider(int validation, int slot, int amount) = 0;
};

// The games service's achievements. Each operation reports its achievement when its condition holds;
// those with a stored flag report once.
class Achievements {
public:
    virtual ~Achievements() = default;
    // The first-won-game and player-level achievements, told the stored win count.
    virtual void victoiresEtNiveau(int nombreVictoire) = 0;
    virtual void premierePartieAvecAmi() = 0;
    virtual void premiereDefenseZone() = 0;
    virtual void premierePartieEnLigne() = 0;
    virtual void deblocageTutoriel() = 0;
    virtual void victoireFaceAuGeneral() = 0;
    virtual void victoireFaceAloukouza() = 0;
    virtual void victoireFaceAMakoko() = 0;
    virtual void victoireFaceAVeyzo() = 0;
    virtual void bestOfTheBest() = 0;
    virtual void letsconquerTheWorld() = 0;
    virtual void trackerTips() = 0;
};

// The games service's leaderboards, by role; the build's configuration maps each role to the service's id.
enum class Classement { ScorePartie, ScoreTotal, Victoires, Defaites, Parties, Pions, Kibozo, Loukouza, Makoko, Veyzo, Maitre };

class Leaderboards {
public:
    virtual ~Leaderboards() = default;
    // Records the integer on that board; the outcome is not reported back.
    virtual void posterScore(Classement classement, long long score) = 0;
};

// Saves the profile file and sends the score to the backend at the end of a match.
class ProfileSync {
public:
    virtual ~ProfileSync() = default;
    virtual void sauvegarderEtSynchroniser() = 0;
};

// The end-of-match statistics screen computes its figures.
class MatchStatistics {
public:
    virtual ~MatchStatistics() = default;
    virtual void calculerStatistiques() = 0;
};

// Sound effects, played when the player has them on.
class SoundEffects {
public:
    virtual ~SoundEffects() = default;
    virtual void play(std::string_view sound) = 0;
};

// The device's screen: kept awake while a match runs; turned to landscape-right for the blue player of an
// online match, back to landscape-left when that match ends.
class ScreenControl {
public:
    virtual ~ScreenControl() = default;
    virtual void garderEcranAllume() = 0;
    virtual void paysageGauche() = 0;
    virtual void paysageDroite() = 0;
};

// Scene changes; without one the engine's own loading is used, with no loading screen.
class SceneLoader {
public:
    virtual ~SceneLoader() = default;
    virtual void ChargementScene(std::string_view nom) = 0;
};

// Process-wide: the hooks the application and later layers wire.
struct MatchHooks {
    std::shared_ptr<QuestHooks> quests;
    std::shared_ptr<Achievements> achievements;
    std::shared_ptr<Leaderboards> leaderboards;
    std::shared_ptr<ProfileSync> profile;
    std::shared_ptr<MatchStatistics> statistics;
    std::shared_ptr<SoundEffects> sounds;
    std::shared_ptr<SceneLoader> scenes;
    std::shared_ptr<ScreenControl> screen;
    std::shared_ptr<MatchArchive> archive;
};

} // namespace semailles::match
