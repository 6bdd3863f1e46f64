#pragma once

#include "match/seams/match_hooks.h"
#include "platform/engine/component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace semailles::platform {
class Engine;
class GameObject;
class Scene;
class Text;
} // namespace semailles::platform

namespace semailles::match {

// The end-of-match statistics on the match scene: the computer's level, the player's record and
// efficiency, the match score against the best, the backend's best player. Filling them also posts
// the scores to the leaderboards and runs the statistics' quest hooks.
class StatFinPartie : public platform::Component {
  public:
    // Set by the scene.
    platform::Text* textNiveauIa = nullptr;
    platform::Text* textVictoires = nullptr;
    platform::Text* textEfficacite = nullptr;
    platform::Text* textScore = nullptr;
    platform::Text* textMeilleurJoueur = nullptr;
    platform::Text* textMoreInfo = nullptr;
    platform::GameObject* popUpMoreInfo = nullptr;

    void start() override;
    // Once per finished match, after the counters and scores are stored.
    void calculstat();
    void gestionClickBtnMoreInfo();
    bool popUpOuverte() const { return popUpOuverte_; }

  private:
    std::string t(std::string_view key) const;
    void niveauOrdinateur();
    void victoiresEtDefaites();
    // The record as the backend keeps it, the online matches its rooms booked included.
    void bilanDuServeur(const std::string& pseudo, const std::string& jeton);
    void meilleurJoueur();
    void afficherMeilleurJoueur(int victoires, int defaites);
    void efficacite(float valeur);
    void score(std::string_view cleScore, bool posterTotal);
    void poster(Classement classement, long long score);

    bool popUpOuverte_ = false;
    // The best player's answer is dropped when the scene went before it came.
    std::shared_ptr<bool> vivant_ = std::make_shared<bool>(true);
};

// The MatchStatistics seam: the statistics of the match scene on screen.
class StatistiquesDuMatch final : public MatchStatistics {
  public:
    explicit StatistiquesDuMatch(platform::Engine& engine) : engine_(engine) {}
    void calculerStatistiques() override;

  private:
    platform::Engine& engine_;
};

// Builds the statistics panel on a match scene, over its replay panel (jeu::PanelRejouer), with the
// StatFinPartie that fills it: the story and challenge scenes call it from their builders.
void construirePanneauStat(platform::Scene& scene);
// Adds the statistics panel to the match scenes registered so far: "Jeu" and the story bosses'.
void ajouterStatistiquesAuJeu(platform::Engine& engine);
inline constexpr const char* kStatisticsPanelPart = "statistics panel";
// The scenes the statistics panel joins: the match, the bosses' and the challenges'.
std::vector<std::string> scenesAvecStatistiques();

} // namespace semailles::match
