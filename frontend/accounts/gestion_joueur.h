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

// The account screen's values shared by its routines, for the whole run.
struct GestionJoueurEtat {
    std::string loginJoueur, mdpJoueur, emailJoueur, paysJoueur;
    // Pre-filled from the profile: its name and the credential it keeps in place of the password.
    std::string logintemp, mdptemp;
    bool isloginEtMdpSetDepuisGestion = false;
    bool isChargementEnabled = false;
};

// Login and account creation on the account screen. A successful login or creation keeps the
// backend's credential in the profile in place of the password, which never stays on the device.
// With the random-opponent option chosen it goes on into random matchmaking, as the mode menu does.
class GestionJoueur : public platform::Component, private platform::RoomsListener {
  public:
    platform::GameObject* textPseudo = nullptr; // login inputs
    platform::GameObject* textPassword = nullptr;
    platform::GameObject* pseudoNewAccountText = nullptr; // creation inputs
    platform::GameObject* passwordText = nullptr;
    platform::GameObject* emailText = nullptr;
    platform::GameObject* textConuntry = nullptr;
    platform::GameObject* panelPays = nullptr;
    platform::GameObject* buttonNewCompte = nullptr;
    platform::GameObject* buttonConnect = nullptr;
    platform::GameObject* buttonSubmit = nullptr;
    platform::GameObject* backToLogin = nullptr;
    platform::GameObject* titre = nullptr;
    platform::GameObject* infoTitre = nullptr;
    platform::GameObject* message = nullptr;         // the login's result
    platform::GameObject* messageCreation = nullptr; // the creation's result
    platform::GameObject* pseudoDejaPris = nullptr;
    platform::GameObject* boutonRetour = nullptr;
    platform::GameObject* chargement = nullptr;

    void awake() override;
    void onDestroy() override;

    void connecterJoueur();
    void setPaysSelectionne(const std::string& pays);
    void getInfoFormEtCreerJoueur();
    void setLoginEtMdp(const std::string& plogin, const std::string& pmdp);

    platform::Routine connexionJoueur(std::string pseudo, std::string mdp);
    platform::Routine VerificationPseudoEtCreation(std::string pseudo);
    platform::Routine creerJoueur(std::string pseudo, std::string mdp, std::string email,
                                  std::string nompays);

  private:
    GestionJoueurEtat& etat() const;
    // The loading indicator follows the flag: both change together, so no frame has to copy one to the other.
    void montrerChargement(bool visible);
    void montrerMessage(platform::GameObject* label, const char* key);
    // The failure of a login or a creation: the wait the backend asks for, a connection error, or
    // (a login only) a wrong name or password.
    template <class T> void montrerEchec(platform::GameObject* label, const online::Answer<T>& answer);
    // Login step 5: matchmaking under `pseudo`, or the friend screens; a failure is told on `label`.
    void continuerEnLigne(platform::GameObject* label, const std::string& pseudo);
    void echecEnLigne();

    void onRandomJoinFailed(const std::string& reason) override;
    void onJoinedRoom() override;
    void onConnectionLost(const std::string& reason) override;

    std::unique_ptr<progress::UtilsSauvegarde> sauvegarde_;
    std::unique_ptr<online::BackendClient> backend_;
    platform::GameObject* labelEnLigne_ = nullptr; // where matchmaking's failure shows, while it runs
};

} // namespace semailles::frontend
