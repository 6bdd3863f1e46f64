#pragma once

#include "frontend/map/offre_zone.h"
#include "frontend/map/zones.h"
#include "match/config/match_config.h"
#include "online/backend_answers.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"

#include <optional>
#include <string>

namespace semailles::platform {
class GameObject;
}

namespace semailles::frontend {

class GestionnaireMap;

// One zone's flag: what the backend last said of the zone, and the action it offers the player.
class InfoZone : public platform::Component {
  public:
    InfoZone(const ZoneDefinition& zone, GestionnaireMap& carte);

    // Fixed per zone.
    int numeroZone = 0;
    std::string nom;
    std::string royaumeProprietaire;
    int niveauDefense = 1, niveauAttaque = 1, niveauReprise = 1;
    // From the backend.
    std::string royaumeActuelle;
    online::ZoneRecord etat;
    bool recu = false; // a record has been applied
    // The action offered.
    int niveauEnCours = 2;
    const char* cleAction = "game.map.defendre";
    bool verrouillee = false;

    void start() override;
    // The flag's button: shows this zone's panel.
    void afficherInfoZone();
    // Applies the zone's record; `effet` is the attack of the score just sent to this zone, if any.
    void majAttributs(const online::ZoneRecord& record, std::optional<match::typeAttque> effet);
    // The panel's action button: records the action and shows the attack options.
    void lancerPartie(platform::GameObject& options);

    // Owner, gauge and lock in words, in the current language.
    std::string resume() const;

  private:
    std::string cleCelebration() const;
    void montrerQuelquesSecondes(platform::GameObject* effet, double secondes);
    platform::Routine cacherApres(platform::GameObject& objet, double secondes);

    GestionnaireMap& carte_;
};

} // namespace semailles::frontend
