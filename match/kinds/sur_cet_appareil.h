#pragma once

#include "board/draw.h"
#include "board/half_board.h"
#include "match/kinds/match_rules.h"

namespace semailles::match {

class TraitementsPartages;

// A match played on this device alone: against the computer, or two players taking turns.
class SurCetAppareil : public MatchRules {
public:
    explicit SurCetAppareil(TraitementsPartages& tp) : tp_(tp) {}
    // The board in the player's skin, each side laid out, then the draw of who starts.
    void commencer(GestionnairePartie& gp) const override;
    void apresCapture(board::Side mover, int seeds, int colonneAdverse) const override;
    // The draw of who starts has given the first move to `premier`.
    virtual void premierTire(board::Side premier) const { (void)premier; }
    // The message announcing who starts.
    virtual std::string annonceDebut(board::Side premier) const = 0;

protected:
    virtual bool contreOrdinateur() const = 0;
    // The side's half of the board at the start: the chosen plan's layout.
    virtual board::HalfBoard disposition(board::Side side, board::Draw& draw) const;
    // What this kind readies on the scene once the board is laid.
    virtual void preparerCotes(GestionnairePartie& gp) const = 0;
    // Who makes the first move, and its announcement: by default a draw.
    virtual void tirerPremier(GestionnairePartie& gp) const;
    // The messages for the bottom player's start and turn, under their name when they have one.
    std::string annonceJoueur1Commence() const;
    std::string messageJoueur1() const;
    TraitementsPartages& tp_;
};

// Against the computer, which plays the top side at its adaptive level.
class ContreOrdinateur : public SurCetAppareil {
public:
    using SurCetAppareil::SurCetAppareil;
    std::string annonceDebut(board::Side premier) const override;
    std::string passerLaMain(board::Side aJouer) const override;
    bool ordinateurJoue(board::Side side) const override { return side == board::Side::Bot; }
    bool aidesDuJoueur() const override { return true; }
    bool annonceEnHaut() const override { return false; }
    std::string reserver(bool perdu) const override;

protected:
    bool contreOrdinateur() const override { return true; }
    void preparerCotes(GestionnairePartie& gp) const override;
};

// A zone of the map played against the computer: both halves drawn at random, and the variant with who starts.
// Its outcome is booked for the zone (TraitementsPartages::gestionFinMap).
class CarteContreOrdinateur final : public ContreOrdinateur {
public:
    using ContreOrdinateur::ContreOrdinateur;
    void premierTire(board::Side premier) const override;
    // A zone is played again only by paying for another attack: no free replay.
    bool proposerRejouer(bool) const override { return false; }

protected:
    board::HalfBoard disposition(board::Side side, board::Draw& draw) const override;
};

// Two players on one device, the top half turned towards the second.
class DeuxJoueurs final : public SurCetAppareil {
public:
    using SurCetAppareil::SurCetAppareil;
    std::string annonceDebut(board::Side premier) const override;
    std::string passerLaMain(board::Side aJouer) const override;
    std::string reserver(bool perdu) const override;

protected:
    bool contreOrdinateur() const override { return false; }
    void preparerCotes(GestionnairePartie& gp) const override;
};

} // namespace semailles::match
