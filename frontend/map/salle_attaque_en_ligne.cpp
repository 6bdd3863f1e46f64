/*
 * Connects to the multiplayer service ahead of an attack, then gets the attack's room and loads
 * the match scene. The opening runs as a component on an object of its own: it registers as a
 * listener and asks for the room, and success and failure callbacks alike end in the same one-time
 * scene load.
 */
#include "frontend/map/salle_attaque_en_ligne.h"

#include "frontend/menus/scene_names.h"
#include "frontend/scenes/scene_loading.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "progress/files/nom_en_ligne.h"
#include "progress/settings_keys.h"

namespace semailles::frontend {

using namespace platform;
namespace keys = progress::keys;

std::string identiteSalles(Engine& engine) {
    progress::UtilsSauvegarde files(engine.files(), engine.log(), engine.clock());
    const std::string nom = progress::nomEnLigne(engine.settings(), files);
    return nom.empty() ? engine.settings().getString(keys::idOneSignalJoueur) : nom;
}

namespace {

// Acts only when disconnected, so calling it as the map opens and again before a room request does
// not start a second connection over one in progress.
void connecter(Engine& engine) {
    auto& rooms = engine.rooms();
    if (rooms.state() != RoomsState::Disconnected) return;
    const std::string nom = identiteSalles(engine);
    rooms.connect(kVersionSalles, nom, nom);
}

} // namespace

void SalleAttaqueEnLigne::preparer() {
    connecter(engine_);
}

void SalleAttaqueEnLigne::ouvrir(const RoomCreation& salle) {
    engine_.createObject("OuvertureSalleAttaque").addComponent<OuvertureSalleAttaque>(salle);
}

void OuvertureSalleAttaque::start() {
    auto& rooms = engine().rooms();
    // Registered before the request so that no answer goes unheard; the flag lets onDestroy remove
    // only a listener that was added.
    rooms.addListener(*this);
    ecoute_ = true;
    // The service may have dropped since the map opened; requests wait for the connection.
    connecter(engine());
    // A room left over from an earlier match would refuse the attack's and pass for it in the match.
    if (rooms.room()) rooms.leaveRoom();
    rooms.joinOrCreateRoom(salle_);
}

void OuvertureSalleAttaque::onDestroy() {
    if (ecoute_) engine().rooms().removeListener(*this);
    ecoute_ = false;
}

void OuvertureSalleAttaque::jouer() {
    // More than one callback may come, such as a refused room and then a lost connection; only the
    // first loads the scene.
    if (parti_) return;
    parti_ = true;
    loadScene(engine(), kSceneJeu);
}

void OuvertureSalleAttaque::onJoinedRoom() {
    jouer();
}

void OuvertureSalleAttaque::onCreateRoomFailed(const std::string&) {
    jouer();
}

void OuvertureSalleAttaque::onJoinRoomFailed(const std::string&) {
    jouer();
}

void OuvertureSalleAttaque::onConnectionLost(const std::string&) {
    jouer();
}

} // namespace semailles::frontend
