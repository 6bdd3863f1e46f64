#pragma once

#include "online/backend_client.h"
#include "online/joueur.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/services/rooms.h"
#include "progress/files/utils_sauvegarde.h"

#include <memory>
#include <string>
#include <vector>

namespace semailles::platform {
class GameObject;
}

namespace semailles::frontend {

// The friend list shared by the friend screen's routines, for the whole run.
struct GestionFriendListEtat {
    std::vector<std::string> listeAmi;
    online::Joueur j; // the profile, as last read
};

// The friend screen "ListeAmis": the friends with their online status from the room service,
// adding one by name (it must be an account) with a notification to them, deleting one.
class GestionFriendList : public platform::Component, private platform::RoomsListener {
  public:
    static constexpr const char* kEnLigne = "#FFED00FF";
    static constexpr const char* kEnSalle = "#00B791FF";
    static constexpr const char* kHorsLigne = "#FF0000FF";

    std::vector<platform::GameObject*> listeAmisTotale; // the 11 slots
    platform::GameObject* statut = nullptr;
    platform::GameObject* nomAmi = nullptr; // the name input

    static constexpr double kPeriodeStatuts = 1; // seconds between two lookups of the friends' status

    void start() override;
    void onDestroy() override;

    void AddFriend();
    void supprimerUnAmi(std::size_t slot);
    // The slot's Watch button: follows the match of the room that friend is in.
    void regarder(std::size_t slot);
    void majListeAmiVue();

    platform::Routine getListeAmi(std::string pseudo);
    platform::Routine suivreAmis();
    platform::Routine VerificationEtAjout(std::string listeami, std::string nomAmi);
    platform::Routine supprimerAmi(std::size_t slot);
    platform::Routine envoieNotif(std::string pseudoAmi, std::string pseudoJoueur, std::string type);

    const std::string& pseudo() const { return pseudo_; }

  private:
    void onConnected() override;
    void onFriendStatus(const std::vector<platform::FriendStatus>& statuses) override;
    void onWatching(const platform::WatchedMatch& match) override;
    void onWatchFailed(const std::string& reason) override;

    GestionFriendListEtat& etat() const;
    // Shows the message; unless `reste`, clears it 3 seconds later if no other came meanwhile.
    void montrerStatut(const char* key, bool reste = false);
    platform::Routine effacerStatut(int numero);

    std::unique_ptr<progress::UtilsSauvegarde> sauvegarde_;
    std::unique_ptr<online::BackendClient> backend_;
    std::string pseudo_;
    int messages_ = 0;
    std::vector<std::string> salles_; // the room each slot's friend is in, as last told
};

// Notifying a friend: reads the friend's record for its push id and sends the notification of the
// type ("ajout", else the game invitation "jouer") signed with `pseudoJoueur`; nothing when the
// friend has no record or there is no push service. The friend-game screen sends its invitation so.
// `backend` must outlive the routine: the component that starts it owns both.
platform::Routine envoyerNotifAmi(platform::Engine& engine, online::BackendClient& backend,
                                  std::string pseudoAmi, std::string pseudoJoueur, std::string type);

// The friend screen's instructions "Instruction", shown before the first visit.
class Instruction : public platform::Component {
  public:
    void igotIt();
};

} // namespace semailles::frontend
