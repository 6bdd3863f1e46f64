#pragma once

#include "match/effects/match_clock.h"
#include "match/kinds/sur_cet_appareil.h"

#include <optional>

namespace semailles::match {

// The challenge score's bar: a win needs more than this.
inline constexpr int kScoreChallenge5 = 500;

// Process-wide fields of a challenge match, set afresh when it starts.
struct ChallengeState {
    int trouClikePairImpair = 0;       // the seeds of the hole the player chose last
    int comboScoringJoueur1 = 0;       // the player's captures so far in the match
    int nbPionMangeScoring = 0;        // the seeds of the player's last capture
    std::optional<MatchClock> horloge; // the first challenge's
    bool isFinTempsAtteint = false;    // its clock has reached 0:00
    bool premierCoupHumain = true;     // the player's first move, the only one the efficiency figure measures
};

// The six challenges against the computer: their layouts, strategies, who starts, their end tests and
// verdicts. The number is the plan's (Challenge1 to Challenge6).
class ModeChallenge final : public SurCetAppareil {
  public:
    using SurCetAppareil::SurCetAppareil;
    void commencer(GestionnairePartie& gp) const override;
    void apresCapture(board::Side mover, int seeds, int colonneAdverse) const override;
    std::optional<board::Side> perdant(const MatchBoard& board) const override;
    std::string passerLaMain(board::Side aJouer) const override;
    bool ordinateurJoue(board::Side side) const override { return side == board::Side::Bot; }
    void jouerOrdinateur(platform::Engine& engine) const override;
    void avantLeCoup(board::Side side, int nbPion) const override;
    bool etoiles() const override { return false; }
    bool undoOffert() const override { return true; }
    bool annonceEnHaut() const override { return false; }
    bool mesurer(board::Side side) const override;
    std::string annonceDebut(board::Side premier) const override;
    std::string reserver(bool perdu) const override;

    // Whether the player has won, the match being over on this board.
    bool gagne(const MatchBoard& board) const;
    // Whether the challenge's end test holds.
    bool isFin(const MatchBoard& board) const;

  protected:
    bool contreOrdinateur() const override { return true; }
    void preparerCotes(GestionnairePartie& gp) const override;
    void tirerPremier(GestionnairePartie& gp) const override;

  private:
    int numero() const;
    void afficherScore(const std::string& suffixe) const;
};

} // namespace semailles::match
