#pragma once

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

#include <cstdint>
#include <vector>

namespace semailles::platform {
class Engine;
class GameObject;
} // namespace semailles::platform

namespace semailles::frontend {

class GestionnaireMap;

// The player's zone alerts: subscribing and unsubscribing, the markers on the flags, and, when the
// player attacks, the alert for the other team's subscribers to the zone.
class GestionAbonnement : public platform::Component {
  public:
    explicit GestionAbonnement(GestionnaireMap& carte) : carte_(carte) {}

    std::vector<platform::GameObject*> listeNotifVerte; // marker n is zone n's

    void start() override;
    // The subscribe button of zone `numero`.
    void sabonner(int numero);
    void sedesabonner();
    void desactivateAll();
    void lireAbonnementParZone(int numeroZone);

  private:
    platform::Routine chargerAbonnements();
    platform::Routine abonner(int numero, bool toutesLesZones);
    platform::Routine desabonner();
    static platform::Routine alerte(platform::Engine& engine, int numeroZone);
    void montrer(std::int64_t numero, bool visible);

    GestionnaireMap& carte_;
};

} // namespace semailles::frontend
