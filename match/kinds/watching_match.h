#pragma once

#include "match/kinds/match_rules.h"

#include <cstddef>

namespace semailles::match {

class TraitementsPartages;

// How far this device has shown the watched match: the moves laid at the start, then each one played.
struct WatchState {
    std::size_t coupsMontres = 0;
};

// Another device's match, watched from the room without a seat in it: the board from the red player's side
// with both names, the moves so far laid at once and each new one played by the step machine as it comes.
// Nobody touches, nothing is booked, recorded or counted.
class Spectateur final : public MatchRules {
public:
    explicit Spectateur(TraitementsPartages& tp) : tp_(tp) {}
    void commencer(GestionnairePartie& gp) const override;
    void apresCapture(board::Side, int, int) const override {}
    std::string passerLaMain(board::Side aJouer) const override;
    bool accelerationPermise() const override { return false; }
    bool proposerRejouer(bool) const override { return false; }
    bool comptePionsPris() const override { return false; }
    bool etoiles() const override { return false; }
    bool annonceEnHaut() const override { return false; }
    bool mesurer(board::Side) const override { return false; }
    const char* labelDuRefus(board::Side) const override { return nullptr; }
    // Books nothing: the winner's name.
    std::string reserver(bool perdu) const override;

private:
    TraitementsPartages& tp_;
};

} // namespace semailles::match
