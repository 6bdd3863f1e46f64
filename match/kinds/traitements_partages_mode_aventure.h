#pragma once

#include "match/effects/match_clock.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"

#include <string>
#include <string_view>

namespace semailles::match {

class TraitementsPartages;

// What a boss match adds to the one turn engine over time: the merchant's clock and time per move, the board
// swap, the final boss's storm and the gold of a win before the next cut-scene. The rules (PartieBoss) say
// when.
class TraitementsPartagesModeAventure : public platform::Component {
  public:
    // The merchant's clock and each of the player's moves against him.
    static constexpr int kMinutesMarchand = 5;
    static constexpr int kSecondesMarchand = 30;
    static constexpr int kSecondesParCoup = 30;
    // The time per move shows after this, and the turn goes on this long after a swap starts.
    static constexpr double kAvantTempsParCoup = 3;
    static constexpr double kAttenteEchange = 7;

    explicit TraitementsPartagesModeAventure(TraitementsPartages& tp) : tp_(tp) {}

    void awake() override;
    void onDestroy() override;

    // The match clock, from 5:30.
    void affichageTempsPartie();
    const MatchClock& horloge() const { return horloge_; }
    // The time for the player's move that starts; a move not chosen in time loses the match.
    void tempsJeuUnCoup();
    int nombreTempsDeJeuParCoup() const { return nombreTempsDeJeuParCoup_; }
    // The two half-boards exchange their holes' contents; `annonce` announces the computer's turn afterwards.
    void changementPionsSurPlateau(std::string annonce);
    // A storm when the countdown is over: some of the computer's counts hidden until its next turn.
    void affichageParticuleStormTrou();
    void detruireInstancePrefabAnimationStorm();
    // The gold of a win counted up, then the scene that follows the win.
    void animationNbGold(int nbPieceOr, std::string_view sceneApres);

  private:
    platform::Routine limiteDuCoup();
    platform::Routine echange(std::string annonce);
    platform::Routine compterOr(int depuis, int jusqua, std::string sceneApres);
    bool decisionPrise() const;
    void explosion();

    TraitementsPartages& tp_;
    MatchClock horloge_{kMinutesMarchand, kSecondesMarchand};
    int nombreTempsDeJeuParCoup_ = kSecondesParCoup;
    platform::RoutineId limiteCoup_{};
};

} // namespace semailles::match
