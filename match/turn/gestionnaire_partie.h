#pragma once

#include "board/half_board.h"
#include "board/side.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"

#include <string>
#include <vector>

namespace semailles::platform {
class Text;
}

namespace semailles::match {

class SurCetAppareil;
class TraitementsPartages;

// The classic match manager: the start of the match and, every frame, a requested hole made a move.
class GestionnairePartie : public platform::Component {
public:
    explicit GestionnairePartie(TraitementsPartages& traitements) : traitements_(traitements) {}

    void start() override;
    void update() override;
    // Online it watches the room's player count every frame; offline it has nothing to do.
    platform::Micros updateDue() const override;

    // Picks the computer's name for this match.
    std::string getNomCpu();
    // Toggles the per-hole count labels.
    void niveauSage();

    // What the kinds of match start with: the board in the player's skin, a side laid out, the draw of who
    // starts and its announcement, the online waiting screen.
    void habillerPlateau();
    void poserCote(board::Side side, const board::HalfBoard& layout);
    void quiCommence(const SurCetAppareil& regles);
    // Online, alone in the room: the search for an opponent and its 120 s count, which the opponent's
    // arrival ends; at its end nobody came, and the computer takes the seat.
    void attendreAdversaire();
    static constexpr int kAttenteAdversaire = 120;

private:
    void finDeLaRecherche();
    platform::Routine compteARebours();

    // The count belongs to the search: it stops the moment the search ends, whatever shows on the screen
    // afterwards (the opponent's drop and the reconnection reuse the search's panel).
    platform::RoutineId recherche_{};
    bool chercheAdversaire_ = false;

    TraitementsPartages& traitements_;
};

// Every count label drawn black for "N", white otherwise.
void changementCouleurNbPion(const std::vector<platform::Text*>& labels, const std::string& couleur);

// Two players on one device: the top half turned towards the second player.
void ChangerOrientationEtTexteMultijoueurOffLine(platform::Engine& engine);

// Online: the two players' names, turned for the blue player on the second device.
void changerOrientationTexteOnline(platform::Engine& engine, const std::string& rouge, const std::string& bleu);

} // namespace semailles::match
