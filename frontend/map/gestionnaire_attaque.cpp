/*
 * Charges the player for an attack and prepares its match. The three launchers differ by type and
 * price and meet in lancerAttaque, which checks the wallet, takes the gold and writes the match
 * into MatchConfig. preparationPartieOnlineMap then locks the panel, alerts the subscribers,
 * spends the attack point, draws the variant and layouts, and opens the room or loads the scene.
 * MapMatch must already hold the zone, action and difficulty, which the zone panel's action button
 * records.
 */
#include "frontend/map/gestionnaire_attaque.h"

#include "board/layouts.h"
#include "frontend/map/carte_state.h"
#include "frontend/map/gestion_abonnement.h"
#include "frontend/map/gestionnaire_map.h"
#include "frontend/map/map_seams.h"
#include "frontend/menus/scene_names.h"
#include "frontend/scenes/scene_loading.h"
#include "match/config/map_match.h"
#include "match/turn/engine_draw.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/button.h"
#include "progress/settings_keys.h"
#include "progress/wallet.h"

namespace semailles::frontend {

using namespace platform;
namespace keys = progress::keys;
using match::typeAttque;

// Used for both the room and the alert sent to subscribers, so the two must get the same pseudo.
// Zone 3 and "Ali" give "3Ali", with no separator.
std::string nomSalleAttaque(int numZone, const std::string& pseudoAttaquant) {
    return std::to_string(numZone) + pseudoAttaquant;
}

namespace {

const char* nomAttaque(typeAttque attaque) {
    switch (attaque) {
    case typeAttque::Eclair:
        return "Eclair";
    case typeAttque::Meteorite:
        return "Meteorite";
    case typeAttque::Fleche:
        break;
    }
    return "Fleche";
}

} // namespace

RoomCreation salleAttaque(int numZone, const std::string& pseudoAttaquant, match::Mode mode, int planHumain,
                          int planBot, typeAttque attaque, const std::string& equipe) {
    RoomCreation salle;
    salle.name = nomSalleAttaque(numZone, pseudoAttaquant);
    salle.maxPlayers = 2;
    salle.cleanupCacheOnLeave = true;
    // Avion is the only mode tested for: whatever else is passed is published as "Ndiri".
    salle.properties = {{"m", std::string(mode == match::Mode::Avion ? "Avion" : "Ndiri")},
                        {"ph", std::int64_t{planHumain}},
                        {"pb", std::int64_t{planBot}},
                        {"r", true},
                        // The zone and the attack, which the room reports with the match's result.
                        {"z", std::int64_t{numZone}},
                        {"a", std::string(nomAttaque(attaque))},
                        {"e", equipe}};
    // "z", "a" and "e" are left out of this list: they stay properties of the room and are not
    // named for the lobby.
    salle.lobbyProperties = {"m", "ph", "pb", "r"};
    return salle;
}

void GestionnaireAttaque::lancerAttaqueFleche() {
    lancerAttaque(typeAttque::Fleche, nbOrFleche);
}
void GestionnaireAttaque::lancerAttaqueEclair() {
    lancerAttaque(typeAttque::Eclair, nbOrEclair);
}
void GestionnaireAttaque::lancerAttaqueMeteore() {
    lancerAttaque(typeAttque::Meteorite, nbOrMeteore);
}

void GestionnaireAttaque::lancerAttaque(typeAttque type, int prix) {
    // A second press while the room is being joined would pay again.
    if (lancee_) return;
    auto& e = engine();
    progress::Wallet wallet(e.settings());
    // The gold is tested first.
    if (wallet.gold() < prix) return carte_.afficherMessageSurCarte("game.map.nbOrInsuffisant");
    // Tested before the gold is taken, so a player without attack points loses nothing. The point
    // itself is spent later, in preparationPartieOnlineMap.
    if (wallet.attackPoints() <= 0) return carte_.afficherMessageSurCarte("game.map.kpainsuffisant");
    wallet.pay(prix);
    const auto& map = e.state<match::MapMatch>();
    // Has to be set before the preparation, which reads the attack type back from config.match for
    // the room.
    e.state<match::MatchConfig>().match = match::MatchSpec::mapAttack(map.numZone, map.action, type, map.niveauDifficulte);
    preparationPartieOnlineMap();
}

// Checks neither the gold nor the attack points: lancerAttaque has done so before calling it.
void GestionnaireAttaque::preparationPartieOnlineMap() {
    auto& e = engine();
    auto& settings = e.settings();
    auto& config = e.state<match::MatchConfig>();
    const int zone = e.state<match::MapMatch>().numZone;
    // Not cleared anywhere in this class, so one launch blocks the others for the life of the
    // component.
    lancee_ = true;
    // Its buttons, the way back included, would undo what the match needs while the room is joined.
    if (carte_.panelAttaque) {
        std::vector<Button*> boutons;
        carte_.panelAttaque->collectInChildren(boutons, true);
        for (Button* bouton : boutons)
            bouton->interactable = false;
    }
    abonnements_.lireAbonnementParZone(zone);
    progress::Wallet(settings).spendAttackPoint();
    match::EngineDraw draw(e.random());
    // Two separate statements fix the order of the draws, the human's layout first; as arguments
    // of a single call their order would be unspecified.
    const int planHumain = board::getNomPlateauAleatoire(draw);
    const int planBot = board::getNomPlateauAleatoire(draw);
    // The settings and the room receive the same two numbers, so both sides of the match can use
    // the same layouts.
    settings.setInt(keys::planHumainMap, planHumain);
    settings.setInt(keys::planBotMap, planBot);
    // Only a draw of exactly 1 gives Avion.
    config.modeChoisi = e.random().range(0, 2) == 1 ? match::Mode::Avion : match::Mode::NdiriNaMo;
    const auto salle = salleAttaque(zone, settings.getString(keys::pseudoJoueurFromGoogle), config.modeChoisi,
                                    planHumain, planBot, config.match.attack, settings.getString(keys::blason));
    // With a service, opening the room is handed over to it and the scene is not loaded from here.
    if (auto service = e.state<MapServices>().salle) return service->ouvrir(salle);
    // No multiplayer service: the match waits for a defender who cannot come, then plays the computer.
    loadScene(e, kSceneJeu);
}

} // namespace semailles::frontend
