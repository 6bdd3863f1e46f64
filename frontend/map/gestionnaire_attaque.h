#pragma once

#include "match/config/match_config.h"
#include "platform/engine/component.h"
#include "platform/services/rooms.h"

#include <string>

namespace semailles::frontend {

class GestionAbonnement;
class GestionnaireMap;

// The attack options of the zone panel: each type has its gold price and spends one attack point,
// then the attack room is opened and the defending team's subscribers are alerted.
class GestionnaireAttaque : public platform::Component {
  public:
    GestionnaireAttaque(GestionnaireMap& carte, GestionAbonnement& abonnements)
        : carte_(carte), abonnements_(abonnements) {}

    void lancerAttaqueFleche();
    void lancerAttaqueEclair();
    void lancerAttaqueMeteore();
    void preparationPartieOnlineMap();
    // An attack is paid for and its room on the way: nothing more is launched from this map.
    bool lancee() const { return lancee_; }

  private:
    void lancerAttaque(match::typeAttque type, int prix);

    GestionnaireMap& carte_;
    GestionAbonnement& abonnements_;
    bool lancee_ = false;
};

// The room of an attack on a zone: named after the zone and the attacker, with the variant and both
// layouts for the defender who joins it, and the zone, the attack paid and the attacker's team for the
// room's report.
std::string nomSalleAttaque(int numZone, const std::string& pseudoAttaquant);
platform::RoomCreation salleAttaque(int numZone, const std::string& pseudoAttaquant, match::Mode mode,
                                    int planHumain, int planBot, match::typeAttque attaque,
                                    const std::string& equipe);

} // namespace semailles::frontend
