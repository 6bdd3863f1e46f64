#pragma once

#include "frontend/map/map_seams.h"
#include "platform/engine/component.h"
#include "platform/services/rooms.h"

#include <string>

namespace semailles::platform {
class Engine;
class SettingsStore;
} // namespace semailles::platform

namespace semailles::frontend {

// The game version the multiplayer service matches players by.
inline constexpr const char* kVersionSalles = "0.1";

// Who this player is to the multiplayer service: the name it goes by online, else the push id through
// which alerts reach a player who has no account yet.
std::string identiteSalles(platform::Engine& engine);

// The attack room over the multiplayer service: the map connects as it opens, and an attack joins or
// creates its room and plays the match scene once it is in.
class SalleAttaqueEnLigne final : public SalleAttaque {
  public:
    explicit SalleAttaqueEnLigne(platform::Engine& engine) : engine_(engine) {}
    void preparer() override;
    void ouvrir(const platform::RoomCreation& salle) override;

  private:
    platform::Engine& engine_;
};

// On the map while its attack room is being joined. Once in, the match scene; if the room cannot be had
// (refused, the service out of reach) the match scene all the same: the attack is paid for, and the wait
// for a defender ends in the match against the computer.
class OuvertureSalleAttaque final : public platform::Component, private platform::RoomsListener {
  public:
    explicit OuvertureSalleAttaque(platform::RoomCreation salle) : salle_(std::move(salle)) {}
    void start() override;
    void onDestroy() override;

  private:
    void onJoinedRoom() override;
    void onCreateRoomFailed(const std::string& reason) override;
    void onJoinRoomFailed(const std::string& reason) override;
    void onConnectionLost(const std::string& reason) override;
    void jouer();

    platform::RoomCreation salle_;
    bool ecoute_ = false;
    bool parti_ = false;
};

} // namespace semailles::frontend
