#pragma once

#include "board/live_move.h"
#include "board/side.h"
#include "platform/engine/geometry.h"

#include <optional>
#include <string>

namespace semailles::platform {
class Engine;
}

namespace semailles::match {

// What the end of a match is worth: the winner's score bonus, the gold of a win and of a loss to the
// computer.
inline constexpr int kBonusVictoire = 100;
inline constexpr int kOrVictoire = 10;
inline constexpr int kOrDefaite = 5;

class GestionnairePartie;
class MatchBoard;

// What makes one kind of match differ from another, asked by the one turn engine at the moments it names.
// A new kind of match (a story boss, a challenge, the tutorial) is a new implementation; the engine stays.
class MatchRules {
  public:
    virtual ~MatchRules() = default;

    // The scene is up: the kind readies its side of things and starts the match (lays the board and draws who
    // starts, or waits for the room).
    virtual void commencer(GestionnairePartie& gp) const = 0;

    // Each seed sown during a move, as the board model holds it after the step.
    virtual void apresSemis(board::Side mover, const board::Step& step) const {
        (void)mover;
        (void)step;
    }
    // A capture of `seeds` seeds from the opponent's column `colonneAdverse` starts: scores, gold and quests.
    virtual void apresCapture(board::Side mover, int seeds, int colonneAdverse) const = 0;
    // The colour a hole goes back to once the tint of a move leaving it is over.
    virtual platform::Color couleurAuRepos(board::Side side, board::HoleCoord hole) const {
        (void)side;
        (void)hole;
        return platform::Color::white();
    }
    // A capture's seeds have all been taken: whether the move stops there, its end of turn run at once.
    virtual bool arreterApresCapture(const MatchBoard& board) const {
        (void)board;
        return false;
    }
    // After each move: the side that has lost, once the match is over.
    virtual std::optional<board::Side> perdant(const MatchBoard& board) const;
    // The move passes to `aJouer`: what this kind readies for it, and the message announcing it; empty when
    // the kind announces the turn itself later.
    virtual std::string passerLaMain(board::Side aJouer) const = 0;
    // The who-plays message for `side` is over: what the kind starts for that turn (the online move timer).
    virtual void tourAnnonce(board::Side side) const { (void)side; }
    // Whether the computer plays `side` once its turn is announced.
    virtual bool ordinateurJoue(board::Side side) const {
        (void)side;
        return false;
    }
    // Chooses and posts the computer's move once its turn has been announced: the adaptive level's picker.
    virtual void jouerOrdinateur(platform::Engine& engine) const;
    // Whether a double tap may toggle fast play here, it having been bought.
    virtual bool accelerationPermise() const { return true; }
    // The replay panel follows the end of the match; a story win goes on to its cut-scene instead.
    virtual bool proposerRejouer(bool perdu) const {
        (void)perdu;
        return true;
    }
    // A win on this device stores the player's seed total as the last match's count of seeds kept.
    virtual bool comptePionsPris() const { return true; }
    // A move request of `side` from a hole holding `nbPion` seeds is about to be played or refused.
    virtual void avantLeCoup(board::Side side, int nbPion) const {
        (void)side;
        (void)nbPion;
    }
    // Stars, which only a match against the computer or a friend on this device shows.
    virtual bool etoiles() const { return true; }
    // Undo and the bonus gauge's hint, which help a player against the computer.
    virtual bool aidesDuJoueur() const { return false; }
    // The undo button alone, which some kinds offer without the hint.
    virtual bool undoOffert() const { return aidesDuJoueur(); }
    // The turn message also shows upright for a player facing the top side.
    virtual bool annonceEnHaut() const { return true; }
    // How the information pop-up shows here: turned for a player facing the top side, and in how many
    // seconds it slides in, starts back, and goes.
    struct StyleDuPopUp {
        bool tourne = false;
        double glisse = 1, retour = 3, fin = 7;
    };
    virtual StyleDuPopUp styleDuPopUp() const { return {}; }
    // A move `side`'s player chose is measured on this device (the efficiency figure, the parity quests).
    virtual bool mesurer(board::Side side) const { return side == board::Side::Humain; }
    // The label a refused move's notice replaces on this device, if it shows here: the chooser's device only.
    virtual const char* labelDuRefus(board::Side side) const;
    // The outcome booked on this device (`perdu`: its player lost); the message announcing it.
    virtual std::string reserver(bool perdu) const = 0;
};

} // namespace semailles::match
