#pragma once

#include "platform/engine/component.h"
#include "platform/engine/routine_scheduler.h"
#include "progress/quests/gestion_quetes.h"
#include "progress/quests/quetes_du_moteur.h"

#include <array>
#include <memory>
#include <optional>

namespace semailles::platform {
class GameObject;
class Text;
} // namespace semailles::platform

namespace semailles::frontend {

// The quest panel of the hub: the button that opens it, the overlay that blocks the map and the
// three quest cards, one per slot. Creates the quest file when its scene starts.
class PanneauQuetes : public platform::Component {
  public:
    // The parts of one card, in order.
    struct Carte {
        platform::GameObject* carte = nullptr;
        platform::Text* numero = nullptr;
        platform::Text* nbOr = nullptr;
        platform::Text* description = nullptr;
        platform::GameObject* decoration = nullptr;
        platform::GameObject* decorationEnCours = nullptr;
    };

    static constexpr double kEcartEntreCartes = 0.5;
    static constexpr double kAttenteRemplacement = 2.0;
    static constexpr double kTourDeCarte = 2.0;
    static constexpr float kAngleDeCarte = 2160; // six full turns
    static constexpr double kAttenteEcriture = 0.5;

    platform::GameObject* panelBlocageCarte = nullptr;
    std::array<Carte, 3> listePositionQuete;

    void start() override;
    // The quest button: opens the panel and runs the daily check.
    void afficherQueteEnCours();
    // The close button: hides the overlay and the cards.
    void desactiverPanelBlocageCarte();

  private:
    void montrer(int slot, const progress::CarteQuete& carte);
    platform::Routine premiereOuverture(progress::AffichageQuetes affichage);
    platform::Routine remplacement(progress::AffichageQuetes affichage);
    void tourner(Carte& carte);
    void jouerSonCarte();
    // Writes the list an animation has not written yet.
    void terminerAnimation();
    void ecrireListeEnAttente();

    std::unique_ptr<progress::QuetesDuMoteur> quetes_;
    std::optional<std::vector<progress::Quete>> listeEnAttente_;
    platform::RoutineId animation_;
};

// Builds the quest button and the panel under `parent` (a full-screen object of the hub, centred on
// the 1280 x 720 canvas) and returns the panel's component.
PanneauQuetes& construirePanneauQuetes(platform::GameObject& parent);

} // namespace semailles::frontend
