#pragma once

#include "match/kinds/boss.h"
#include "match/kinds/sur_cet_appareil.h"

namespace semailles::match {

// A story match against one of the four bosses: its layout, strategy and effects, its end test, and a win
// worth gold, a flag that opens the story's next step, an achievement and a leaderboard post.
class PartieBoss final : public SurCetAppareil {
  public:
    PartieBoss(TraitementsPartages& tp, const Boss& boss) : SurCetAppareil(tp), boss_(boss) {}

    const Boss& boss() const { return boss_; }

    void premierTire(board::Side premier) const override;
    std::string annonceDebut(board::Side premier) const override;
    void apresCapture(board::Side mover, int seeds, int colonneAdverse) const override;
    bool arreterApresCapture(const MatchBoard& board) const override;
    platform::Color couleurAuRepos(board::Side side, board::HoleCoord hole) const override;
    std::optional<board::Side> perdant(const MatchBoard& board) const override;
    std::string passerLaMain(board::Side aJouer) const override;
    bool ordinateurJoue(board::Side side) const override;
    void jouerOrdinateur(platform::Engine& engine) const override;
    bool accelerationPermise() const override;
    bool comptePionsPris() const override;
    bool proposerRejouer(bool perdu) const override { return perdu; }
    bool etoiles() const override { return false; }
    bool annonceEnHaut() const override { return false; }
    std::string reserver(bool perdu) const override;

    // The message of the computer's turn: the boss's name glued to the text.
    std::string messageBoss(std::string_view cleTexte) const;

  protected:
    bool contreOrdinateur() const override { return true; }
    void preparerCotes(GestionnairePartie& gp) const override;

  private:
    bool echangeAutorise() const;
    const Boss& boss_;
};

} // namespace semailles::match
