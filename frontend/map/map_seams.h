#pragma once

#include "platform/services/rooms.h"

#include <memory>
#include <string>
#include <vector>

namespace semailles::online {
class BackendClient;
}

namespace semailles::frontend {

// An attack alert for the defending team's subscribers, ready for the push service: the push work
// turns it into its notification payload and sends it.
struct AlerteAttaque {
    int numZone = 0;
    std::string nomRoom;                    // the attack room, which a defender who opens the alert joins
    std::string pseudoAttaquant;            // the attacker's stored games-service name, perhaps empty
    std::string attaquant;                  // that name, else the text of "game.player1"
    std::vector<std::string> destinataires; // the subscribers' push ids, in the backend's order
};

class EnvoiAlerte {
  public:
    virtual ~EnvoiAlerte() = default;
    virtual void envoyerAlerteAttaque(const AlerteAttaque& alerte) = 0;
};

// The multiplayer side of an attack: the online work opens the room and loads the match scene once
// it is joined. Without one the match scene is loaded at once and, as no defender can come, the wait
// runs out into a match against the computer at the zone's difficulty.
class SalleAttaque {
  public:
    virtual ~SalleAttaque() = default;
    // The map scene is up: connect to the multiplayer service unless this run already did.
    virtual void preparer() = 0;
    // Join or create the attack room; load "Jeu" once it is joined.
    virtual void ouvrir(const platform::RoomCreation& salle) = 0;
};

// Process-wide: what the map reaches outside the game; the application wires them.
struct MapServices {
    static constexpr bool madeByTheWiring = true;
    std::shared_ptr<online::BackendClient> backend; // none: every request fails as if unreachable
    std::shared_ptr<EnvoiAlerte> alertes;
    std::shared_ptr<SalleAttaque> salle;
};

} // namespace semailles::frontend
