// The networked match's end and the replay exchange.
#include "match/kinds/en_ligne_salle.h"
#include "match/kinds/room_values.h"

#include "board/room_protocol.h"
#include "board/hole_names.h"
#include "board/layouts.h"
#include "match/config/match_config.h"
#include "match/model/match_board.h"
#include "match/model/move_requests.h"
#include "match/model/side_registry.h"
#include "match/model/un_trou.h"
#include "match/scene/jeu_names.h"
#include "match/scene/jeu_scene.h"
#include "match/scene/online_objects.h"
#include "match/scene/scene_change.h"
#include "match/scene/scene_lookup.h"
#include "match/seams/match_hooks.h"
#include "match/seams/text_lookup.h"
#include "match/turn/gestionnaire_partie.h"
#include "match/turn/partie_state.h"
#include "match/turn/traitements_partages.h"
#include "match/turn/traitements_state.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "progress/files/nom_en_ligne.h"
#include "progress/settings_keys.h"

namespace semailles::match {

namespace keys = progress::keys;
namespace room = board::room;
using board::Side;
using platform::RoomValue;
using namespace room_values;

// --- the end of the match and the replay exchange ---

void PunBantolu::finDePartie() {
    if (finie_) return;
    // From here the presence callbacks treat a departure or a drop as coming after the match: no
    // forfeit and no network notice.
    finie_ = true;
    passerA(Phase::Ended);
    // A zone's match is played again only by paying for another attack: back to the map at once.
    if (state<MatchConfig>().isModeMap()) {
        quitterPour("Map");
        return;
    }
    // The phase is entered before its two routines start; leaving it through passerA() stops both.
    passerA(Phase::DecidingRematch);
    barre_ = startRoutine(barreRejouer());
    decision_ = startRoutine(decision());
}

// This device's own answer as the room holds it: "Null" until a button is pressed, then "True" or
// "False". Outside a room it is empty, which barreRejouer() takes as an answer and stops on.
std::string PunBantolu::monRejouer() const {
    if (const platform::CurrentRoom* room = rooms_->room())
        for (const auto& p : room->players)
            if (p.actor == rooms_->localActor()) return proprieteTexte(p, "wantReplay");
    return {};
}

platform::Routine PunBantolu::barreRejouer() {
    for (int barre = 1;; ++barre) {
        co_await platform::realSeconds(1);
        // Tested before the limit, so an answer given during the last second still keeps the
        // player in the room.
        if (monRejouer() != "Null") co_return;
        if (barre == kBarreRejouer) break;
        if (nombreDeJoueurs() == 1) {
            tp().affichageInfoPopUp(cle("game.opponentleft"), true);
            co_return;
        }
    }
    quitterPour("Niveau");
}

// Counts the answers once, after kDecision seconds. A rematch needs exactly two players in the
// room and "True" from both; a single "True" starts nothing.
platform::Routine PunBantolu::decision() {
    co_await platform::realSeconds(kDecision);
    const platform::CurrentRoom* room = rooms_->room();
    if (!room) co_return;
    int oui = 0;
    for (const auto& p : room->players)
        oui += proprieteTexte(p, "wantReplay") == "True";
    if (oui == 2 && room->players.size() == 2) {
        appeler(objets_.gameManager(), room::kRematch);
        // The call above reaches only the other device, so this one loads the scene itself.
        chargerScene(engine(), "TransitionOnline");
    } else if (nombreDeJoueurs() == 1) {
        tp().affichageInfoPopUp(cle("game.opponentleft"), true);
    }
}

// With the opponent gone or dropped there is nobody to wait for, so the player leaves at once.
// Otherwise both buttons are locked to keep the answer final, and the stored "True" ends
// barreRejouer() at its next second and is counted by decision().
void PunBantolu::demanderRejouer() {
    if (nombreDeJoueurs() < 2) {
        quitterPour("Niveau");
        return;
    }
    for (const char* nom : {jeu::BoutonOuiRejouer, jeu::BoutonNonRejouer})
        if (auto* bouton = objet(engine(), nom))
            if (auto* b = bouton->getComponent<platform::Button>()) b->interactable = false;
    rooms_->setPlayerProperties({{"wantReplay", std::string("True")}});
    tp().affichageInfoPopUp(cle("game.waitingfordecision"), false);
}

void PunBantolu::refuserRejouer() {
    // Written before leaving, while the room can still take the property.
    rooms_->setPlayerProperties({{"wantReplay", std::string("False")}});
    quitterPour("Map");
}

} // namespace semailles::match
