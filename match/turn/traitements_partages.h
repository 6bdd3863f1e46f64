#pragma once

#include "board/side.h"
#include "match/config/match_kind.h"
#include "match/kinds/against_master.h"
#include "match/kinds/en_ligne.h"
#include "match/kinds/mode_challenge.h"
#include "match/kinds/tutoriel.h"
#include "match/kinds/partie_boss.h"
#include "match/kinds/watching_match.h"
#include "match/kinds/sur_cet_appareil.h"
#include "match/model/hole_views.h"
#include "match/model/move_requests.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"

#include <string>
#include <string_view>

namespace semailles::platform {
class GameObject;
class Text;
} // namespace semailles::platform

namespace semailles::match {

class UnTrou;

// How long the side to move is announced: at the start of the match, and after each move.
inline constexpr double kAnnonceDebut = 5;
inline constexpr double kAnnonceDuTour = 1;
// The computer plays this long after its turn was announced.
inline constexpr double kReflexionOrdinateur = 1;

// The turn engine of the classic match: the animated move, the end of turn, who plays, fast play, undo,
// the bonus gauge and hint, stars, capture scores and the end of the match.
class TraitementsPartages : public platform::Component {
public:
    void awake() override;
    void start() override;
    // Fast play's double tap, then the next move request.
    void update() override;
    // Due while a move request waits; the double tap comes as input, which the engine watches itself.
    platform::Micros updateDue() const override;
    void onDestroy() override;

    // A move request as the turn engine judges it: dropped when it is not the side's turn, a move is under way
    // or the match is over (false); otherwise measured when a player chose it, and played or refused (true).
    bool handleRequest(const MoveRequest& request);
    // A move of the side to move: refused with a notice below two seeds, otherwise the animated move.
    void JouerUnTour(UnTrou& hole, board::Side side);
    bool moveUnderWay() const { return moveUnderWay_; }
    // The end of turn of the side that has just moved.
    void jemeCouche(board::Side side);
    // Gives the move to the other side.
    void changerEtat(board::Side side);
    // quiJoue 0: "humain", 1: "bot".
    void AffichageQuiDoitJouer(int quiJoue, double secondes, std::string texte);

    void undo();
    void enabledDesabledAcceleration();
    void initAcceleration();
    bool isAccelerationEnabled() const { return isAccelerationEnabled_; }

    void afficherMeilleurCoup();
    void decreaseJaugeBonus();

    void affichageInfoPopUp(std::string texte, bool isRetour);
    // The opponent's connection is lost; side "Rouge" shows the pop-up upright, any other turned.
    void affichageInfoPopUpPlantage(std::string texte, std::string_view side);
    void retirerOr(int montant);

    // The rules of the kind of match being played, made from its MatchSpec.
    const MatchRules& regles() const;

    // Capture effects, when a capture of c seeds of the opponent's column starts: the kind's own.
    void effetsCapture(board::Side side, int c, int colonneAdverse);
    // The capture's combo and running score for the player of `side`.
    void compterCapture(board::Side side, int seeds);
    // A capture of more than 14 seeds counts for the capture quests (`marquer`: and is remembered for them).
    void queteGrosseCapture(int seeds, bool marquer);
    // A capture of the starred column wins the star's gold.
    void animationNbGold(int colonne);
    void affichageEtoile(board::Side side);
    int nbTotaleEtoile() const { return nbTotaleEtoile_; }

    void animationNbGold_2(int montant);
    std::string cle(std::string_view key) const;
    void majScoreHumainPartie(int increment);
    void majScoreJoueur2(int increment);
    // A win on this device, booked on the match's zone (with the attack it counts as) for a map match.
    void gestionFinMap(typeAttque attaque);
    void gestionFinPartie();

private:
    platform::Routine tour(board::HoleCoord origin, board::Side side);
    platform::Routine moveRefuse(std::string quiJoue);
    platform::Routine quiDoitJouer(int quiJoue, double secondes, std::string texte);
    platform::Routine teinte(UnTrou* hole, double secondes);
    platform::Routine calculEtAffichageScore(int seeds, int combo, bool joueur2);
    platform::Routine etoileMontree();
    platform::Routine etoileDuFrameSuivant(board::Side side);
    platform::Routine drainerJauge();
    platform::Routine popUp(std::string texte, bool isRetour);
    platform::Routine popUpPlantage(std::string texte, bool rouge);
    platform::GameObject* preparerPopUp(const std::string& texte, bool tourne);
    platform::Routine panelRejouer();
    platform::Routine indicationAcceleration();
    platform::Routine compterOr(int depuis, int jusqua, double pas);

    void commencerTour(UnTrou& origine, board::Side side);
    void finDePartie(board::Side perdant);
    void ajouterOr(int montant, double pas);
    void majScore(int& score, std::string_view cle, int increment);
    void afficherBoutonUndo(board::Side side);
    void monterJauge(board::Side side);

    platform::GameObject* objet(std::string_view nom) const;
    void ecrire(std::string_view nom, const std::string& valeur) const;
    void montrer(std::string_view nom, bool visible) const;

    HoleLabels labels_;
    ContreOrdinateur contreOrdinateur_{*this};
    CarteContreOrdinateur carte_{*this};
    AgainstMaster master_{*this};
    DeuxJoueurs deuxJoueurs_{*this};
    EnLigne enLigne_{*this};
    Spectateur spectateur_{*this};
    ModeChallenge challenge_{*this};
    Tutoriel tutoriel_{*this};
    PartieBoss general_{*this, bossGeneral()};
    PartieBoss griot_{*this, bossGriot()};
    PartieBoss marchand_{*this, bossMarchand()};
    PartieBoss bigBoss_{*this, bossBigBoss()};
    bool moveUnderWay_ = false;
    bool isAccelerationEnabled_ = false;
    bool jysuispasse_ = false;
    int nbTotaleEtoile_ = 0;
    platform::RoutineId quiJoueRoutine_{};
    platform::RoutineId etoileRoutine_{};
};

} // namespace semailles::match
