#pragma once

#include "match/kinds/match_rules.h"

namespace semailles::match {

class TraitementsPartages;

// A match played on this device alone: against the computer, or two players taking turns.
class SurCetAppareil : public MatchRules {
public:
    explicit SurCetAppareil(TraitementsPartages& tp) : tp_(tp) {}
    void apresCapture(board::Side mover, int seeds, int colonneAdverse) const override;

protected:
    virtual bool contreOrdinateur() const = 0;
    // The message for the bottom player's turn, under their name when they have one.
    std::string messageJoueur1() const;
    TraitementsPartages& tp_;
};

// Against the computer, which plays the top side at its adaptive level.
class ContreOrdinateur : public SurCetAppareil {
public:
    using SurCetAppareil::SurCetAppareil;
    std::string passerLaMain(board::Side aJouer) const override;
    bool ordinateurJoue(board::Side side) const override { return side == board::Side::Bot; }
    std::string reserver(bool perdu) const override;

protected:
    bool contreOrdinateur() const override { return true; }
};

// Two players on one device, the top half turned towards the second.
class DeuxJoueurs final : public SurCetAppareil {
public:
    using SurCetAppareil::SurCetAppareil;
    std::string passerLaMain(board::Side aJouer) const override;
    std::string reserver(bool perdu) const override;

protected:
    bool contreOrdinateur() const override { return false; }
};

} // namespace semailles::match
