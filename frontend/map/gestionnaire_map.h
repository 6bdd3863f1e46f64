#pragma once

#include "match/config/match_config.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace semailles::online {
class BackendClient;
}

namespace semailles::platform {
class GameObject;
class Image;
class Text;
} // namespace semailles::platform

namespace semailles::frontend {

class InfoZone;

// The zone map of the hub: the player's team, the zones as the backend has them, the zone panel and
// the map's messages. Zones can be launched only once the backend has answered for all of them.
class GestionnaireMap : public platform::Component {
  public:
    // Set by the builder.
    std::vector<InfoZone*> listDrapeauS;               // the 32 flags in the map's order
    platform::GameObject* panelDesactiverIz = nullptr; // the blocker behind the zone panel
    platform::GameObject* panelInfoZone = nullptr;
    platform::GameObject* panelAttaque = nullptr; // the attack options
    platform::GameObject* panelMessage = nullptr;
    platform::Text* textMessage = nullptr;
    platform::GameObject* imageChargement = nullptr;
    platform::Image* blason = nullptr;
    struct TextesPanel {
        platform::Text* nom = nullptr;
        platform::Text* numero = nullptr;
        platform::Text* victoireParEquipe = nullptr;
        platform::Text* scoreRouge = nullptr;
        platform::Text* scoreBleu = nullptr;
        platform::Text* victoiresRequises = nullptr;
        platform::Text* difficulte = nullptr;
        platform::Image* jauge = nullptr;
        platform::GameObject* action = nullptr;
    } textes;

    static constexpr double kDureeMessage = 3;
    // Where the message's centre shows: over the top of the map, or under an open zone panel.
    static constexpr float kMessageEnHaut = -250, kMessageSousLaZone = 305;
    static constexpr float kVitesseChargement = 150; // degrees a second

    InfoZone* infoZoneAfficher = nullptr;

    void start() override;
    void update() override;
    platform::Micros updateDue() const override;

    void afficherPanelZone(InfoZone& zone);
    // The zone panel's action button.
    void lancerPartieZone();
    void cacherPanelInfoZone();
    // The attack options' close button: back to the zone panel, nothing launched.
    void cacherOptionsAttaque();
    void bloquerTousLesBtnNonCliques(const platform::GameObject* flag, bool activer);
    void activerTousLesBtn();
    void desactiverTousLesBtn();
    void shakerTousLesDrapeaux();
    void affichageInfoCarte(std::string message);
    void afficherMessageSurCarte(std::string_view key);

    // The backend of the map, null when none is wired.
    online::BackendClient* backend() const;

  private:
    platform::Routine assignationEquipe();
    platform::Routine majCarte();
    platform::Routine messageCarte(std::string message);
    // The score of the map matches won since the last visit, sent with the bonus of the last attack.
    std::optional<int> envoyerScore();
    void jouerEffet(match::typeAttque type);
    void montrerChargement(bool visible);
    void vibrer();

    platform::RoutineId routineMessage_;
};

} // namespace semailles::frontend
