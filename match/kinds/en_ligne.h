#pragma once

#include "match/kinds/match_rules.h"

namespace semailles::match {

class TraitementsPartages;

// Two devices through the room: each books its own side (the master device "humain", the other "bot") and
// only the local side may touch.
class EnLigne final : public MatchRules {
public:
    explicit EnLigne(TraitementsPartages& tp) : tp_(tp) {}
    // Only the local side may touch; the opponent is awaited, and the room lays the board and starts the match.
    void commencer(GestionnairePartie& gp) const override;
    void apresCapture(board::Side mover, int seeds, int colonneAdverse) const override;
    std::string passerLaMain(board::Side aJouer) const override;
    // The move timer of the side to move runs, unless the match is over or was stopped.
    void tourAnnonce(board::Side side) const override;
    bool etoiles() const override { return false; }
    bool mesurer(board::Side) const override { return true; }
    const char* labelDuRefus(board::Side side) const override;
    // Slower, and turned on the blue player's device.
    StyleDuPopUp styleDuPopUp() const override;
    std::string reserver(bool perdu) const override;

private:
    TraitementsPartages& tp_;
};

} // namespace semailles::match
