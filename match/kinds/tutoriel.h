#pragma once

#include "match/kinds/match_rules.h"

namespace semailles::match {

class TraitementsPartages;

// The tutorial's guided match: the standard layout on both sides, four designated moves played by the player
// for whichever side is to move, no computer, no end. Each turn's end moves the guide on instead of
// announcing who plays.
class Tutoriel final : public MatchRules {
  public:
    explicit Tutoriel(TraitementsPartages& tp) : tp_(tp) {}
    void commencer(GestionnairePartie& gp) const override;
    void apresCapture(board::Side, int, int) const override {}
    std::optional<board::Side> perdant(const MatchBoard&) const override { return std::nullopt; }
    std::string passerLaMain(board::Side aJouer) const override;
    void avantLeCoup(board::Side side, int nbPion) const override;
    bool etoiles() const override { return false; }
    bool mesurer(board::Side) const override { return false; }
    std::string reserver(bool) const override { return {}; }

  private:
    TraitementsPartages& tp_;
};

} // namespace semailles::match
