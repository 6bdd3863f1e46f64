#pragma once

#include "platform/engine/component.h"
#include "platform/services/rooms.h"

namespace semailles::platform {
class Engine;
}

namespace semailles::match {

class TraitementsPartages;

// The room's side of watching, on the match scene. For a watcher: each move the room sends is handed to the
// turn engine once it is free, the players' drops and departures and the end of the watch are told, and the
// watch stops when the scene goes. For a player of an online match: how many watch.
class RegardSalle final : public platform::Component, private platform::RoomsListener {
public:
    void start() override;
    void update() override;
    platform::Micros updateDue() const override;
    void onDestroy() override;
    // The Back button: leaves the watched match for the friend screen.
    void retour();

private:
    bool regarde() const;
    TraitementsPartages& tp() const;
    void montrerSpectateurs(int nombre);
    void onWatchersChanged(int count) override { montrerSpectateurs(count); }
    void onWatchEnded(const std::string& reason) override;
    void onPlayerAway(const platform::RoomPlayer& player, int seconds) override;
    void onPlayerBack(const platform::RoomPlayer& player) override;
    void onPlayerLeft(const platform::RoomPlayer& player) override;
    void onConnectionLost(const std::string& reason) override;

    bool ecoute_ = false;
};

// The Back button and the watchers' count on the match scene, and the component above.
void ajouterSpectateurs(platform::Engine& engine);

} // namespace semailles::match
