#pragma once

#include "online/backend_client.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/services/rooms.h"
#include "progress/files/utils_sauvegarde.h"

#include <memory>
#include <string>

namespace semailles::platform {
class GameObject;
}

namespace semailles::frontend {

// The mode menu's online half: the entry check of the player's account, then random matchmaking by the
// layout and variant, or the way to the friends screen; the search panel turns its indicator meanwhile.
class KeyedText;

class RechercheEnLigne final : public platform::Component, private platform::RoomsListener {
  public:
    static constexpr const char* kGameVersion = "0.1";

    platform::GameObject* panelErreur = nullptr;    // no account: the error and the sign-in button
    platform::GameObject* panelRecherche = nullptr; // shown while a room is sought
    platform::GameObject* indicateur = nullptr;     // the picture that turns on the search panel
    KeyedText* texteRecherche = nullptr;            // the search panel's text
    platform::GameObject* boutonFermer = nullptr;   // closes the search panel once it tells of a failure

    void start() override;
    void update() override;
    platform::Micros updateDue() const override;
    void onDestroy() override;

    // Posts "lirepseudobyid" for the stored games-service name; its answer goes on from there.
    void verifierCompte();
    void cacherPanelErreur();
    void fermerRecherche();
    // The error panel's sign-in: the games service's sign-in, the account sync of its name (the
    // account is made when the backend has none), then the entry check again.
    void connectToGoogleServices();

  private:
    platform::Routine synchroniserPuisVerifier(std::string pseudo);
    // Connects with the stored games-service name unless already connected or connecting, or no
    // name is stored yet.
    void connecter();
    void rejoindreAuHasard();
    // The backend or the room service cannot be reached: the search panel says so at once, and closes.
    void signalerServiceInjoignable();
    void onRandomJoinFailed(const std::string& reason) override;
    void onJoinedRoom() override;
    void onConnectionLost(const std::string& reason) override;

    std::unique_ptr<online::BackendClient> compte_; // the sign-in's account sync
    std::unique_ptr<progress::UtilsSauvegarde> sauvegarde_;
    std::shared_ptr<bool> vivant_ =
        std::make_shared<bool>(true); // answers after the scene is gone are dropped
};

} // namespace semailles::frontend
