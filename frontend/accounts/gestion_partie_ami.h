#pragma once

#include "online/backend_client.h"
#include "platform/engine/component.h"
#include "platform/engine/geometry.h"
#include "platform/services/rooms.h"

#include <memory>
#include <string>
#include <vector>

namespace semailles::platform {
class GameObject;
}

namespace semailles::frontend {

// The friend invited to the game being made, for the whole run.
struct PartieAmiEtat {
    std::string nomAmiAvecLequelOnVaJouer;
};

// The game with a friend, on the friend screen: the room named after the chosen friend, made with the
// layout and variant chosen here, and the invitation sent to the friend; or the room a friend made,
// joined by its typed name. Once in the room the match scene takes over; its creator waits there for
// the friend as in random matchmaking.
class GestionPartieAmi final : public platform::Component, private platform::RoomsListener {
  public:
    static constexpr const char* kActif = "#0B5427FF";   // the one of join and create that can be chosen
    static constexpr const char* kInactif = "#360000FF"; // the other
    static constexpr double kGlissement = 2;             // seconds a panel takes to slide in
    static constexpr float kDepartGlissement = 720;      // how far below its place a panel starts

    platform::GameObject* panelJoindreOuCreer = nullptr; // the typed room name and the way to the choice
    platform::GameObject* nomRoomSaisi = nullptr;        // the input of the typed room name
    platform::GameObject* panelChoix = nullptr;          // join or create
    platform::GameObject* boutonJoindre = nullptr;
    platform::GameObject* boutonCreer = nullptr;
    platform::GameObject* panelModeEtStrategie = nullptr; // the creation: layout and variant
    std::vector<platform::GameObject*> planButtons;       // Base, 118, 28
    platform::GameObject* panelNomRoom = nullptr;         // the room name, the start and the wait
    platform::GameObject* textNomRoom = nullptr;
    platform::GameObject* panelInformation = nullptr; // the room name to tell and the start button
    platform::GameObject* chargement = nullptr;       // turns while the room is sought
    platform::GameObject* boutonInvitation = nullptr; // "Join <room>": a friend waits for this player
    platform::GameObject* panelSansCompte = nullptr;  // no profile: the way to the account screen
    platform::GameObject* panelSansAchat = nullptr;   // friend play not bought: the way to the shop

    void awake() override;
    void start() override;
    void update() override;
    platform::Micros updateDue() const override;
    void onDestroy() override;

    void getNomAmi(const std::string& ami);
    void getNomRoom(const std::string& nom);
    void activerPanelChoixJoindreOuCreer();
    void creerPartieGestionBtn();
    void ActiverPanelMode(int plan);
    void ChoisirMode(int mode);
    void CreerPartieOnlineAvecAmie();
    void joinAFriend();
    void back();
    void clickPanelBack(platform::GameObject& panel);
    // The invitation's button: joins the room a friend made for this player.
    void rejoindreInvitation();

  private:
    // Whether this player may invite a friend; if not, the panel that says how.
    bool peutInviter();
    void onJoinedLobby() override;
    void onRoomListUpdated(const std::vector<platform::RoomListing>& rooms) override;
    void onJoinedRoom() override;
    void onJoinRoomFailed(const std::string& reason) override;
    void onCreateRoomFailed(const std::string& reason) override;
    void onConnectionLost(const std::string& reason) override;

    // Connects under the profile's name, which is how friends find this player.
    void connecter();
    void glisser(platform::GameObject& panel);
    void attendreLaSalle(const std::string& salle);
    // The room could not be had: the wait ends, and the player may start or go back again.
    void salleManquee();
    void preparerPartieEnLigne();

    std::shared_ptr<online::BackendClient> backend_; // the invitation's; it outlives the screen
    std::vector<std::pair<platform::GameObject*, platform::Vec3>> places_; // each sliding panel's own place
    std::string pseudoJ_; // own name, from the profile
    std::string nomP_;    // the room named after the chosen friend
    std::string nomRoom_; // the typed room name
    std::string invitation_;     // the room a friend made for this player, as last listed
    bool salleDemandee_ = false; // a room joined for another reason (an alert's) is not this screen's
};

} // namespace semailles::frontend
