#pragma once

#include "board/side.h"

#include <memory>
#include <string_view>

namespace semailles::match {

// The networked match: what the match engine hands over when a match is played between two devices.
// Nothing online happens without one; the offline match never calls it.
class OnlineMatch {
  public:
    virtual ~OnlineMatch() = default;
    // The match scene has started online: create the player's networked object, wait for the opponent,
    // lay out the board and start the first turn on both devices.
    virtual void demarrer() = 0;
    // A touch on a hole during an online match: played on both devices when it is one of the local
    // player's holes on its turn, else ignored.
    virtual void envoyerTrou(std::string_view nomTrou) = 0;
    // The who-plays message is over: the move timer of the side to move runs.
    virtual void demarrerMinuteur(board::Side side) = 0;
    // The match is over and its replay panel shows: the waiting bar and the replay exchange.
    virtual void finDePartie() = 0;
    // The replay panel's buttons and the pause menu's exit.
    virtual void demanderRejouer() = 0;
    virtual void refuserRejouer() = 0;
    virtual void quitterSalle() = 0;
    // Players now in the room.
    virtual int nombreDeJoueurs() const = 0;
};

// Process-wide state shared with the multiplayer layer.
struct OnlineState {
    std::shared_ptr<OnlineMatch> match;
    bool isRouge = true; // this device plays the red ("humain") side, the master device
    // Nobody came to the room in time: the match that follows against the computer says so once.
    bool personneVenu = false;
};

} // namespace semailles::match
