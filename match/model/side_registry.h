#pragma once

#include "board/end_of_game.h"
#include "board/half_board.h"
#include "board/side.h"

#include <array>
#include <string>
#include <vector>

namespace semailles::platform {
class Engine;
class GameObject;
class Text;
} // namespace semailles::platform

namespace semailles::match {

class MatchBoard;
class UnTrou;

// One side's process-wide registry: the views of its holes, count copies and move lists. Humain and Bot are the
// two registries; their fields are the same, so they share this shape. The counts are the board model's.
struct SideRegistry {
    std::array<std::array<UnTrou*, board::kColumns>, board::kRows> plateau{}; // the live holes of this scene
    board::HalfBoard clonePlateau;            // refreshed from the board model on every read through getClone()
    board::HalfBoard plateauCoupsPrecedents;  // the counts before the human's last move, for undo
    std::vector<std::string> listCoupJoue;
    std::vector<std::string> listMeilleurCoup;
    std::vector<int> ponderation;
    std::string nomJoueurOnline;
    platform::GameObject* listeTrouVide = nullptr; // the container of the side's touch targets

    // Refreshes the count copy from the board model and returns it.
    const board::HalfBoard& getClone();
    const MatchBoard* model = nullptr;
    board::Side side = board::Side::Humain;
    void clonePlateauAvantChangement() { plateauCoupsPrecedents = getClone(); }
    UnTrou* trou(board::HoleCoord h) const { return plateau[h.row][h.column]; }
    void activerColliders();
    void desactiverColliders();
    // Hides the sixteen holes: the online waiting screen.
    void desactiverTrous();
    bool aijePerdu() { return board::aijePerdu(getClone()); }
};

struct Humain : SideRegistry {};
struct Bot : SideRegistry {
    platform::Text* textScoreFixeS = nullptr; // the running score label of the match
};

SideRegistry& registry(platform::Engine& engine, board::Side side);

// Called when the match scene is created: finds the sixteen holes of each side by name and the touch-target
// containers, and starts the move lists afresh ("0" and "1" for the human, empty for the computer).
// The board model must be fresh already: the registries read it.
void initialiserRegistres(platform::Engine& engine);

} // namespace semailles::match
