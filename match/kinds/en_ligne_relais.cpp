// The networked match's moves: this device's sent to the room, the room's held for the turn engine, the
// calls from the other device, the move timer.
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

// --- moves ---

void PunBantolu::envoyerTrou(std::string_view nomTrou) {
    const auto trou = board::parseHoleName(nomTrou);
    // Only this device's side, on its turn.
    if (!trou || trou->side != local() || !state<MatchBoard>().isToMove(trou->side)) return;
    const auto vue = objets_.vueDe(nomTrou);
    // A hole this device cannot play is refused here, with its notice, and never reaches the room.
    const bool jouable = board::isPlayable(state<MatchBoard>().half(trou->side), trou->hole) &&
                         !tp().moveUnderWay() && !state<PartieState>().partieTerminee;
    if (vue && jouable) appeler(*vue, room::kTouchHole);
    jouer(trou->side, trou->hole, false);
}

void PunBantolu::jouer(Side side, board::HoleCoord hole, bool venuDeLaSalle) {
    if (!venuDeLaSalle) {
        if (board::isPlayable(state<MatchBoard>().half(side), hole)) coups_.joueIci();
        state<MoveRequests>().push({side, hole, MoveSource::Touch});
        return;
    }
    coups_.recu(side, hole);
    // Handed over in the frame it came in, before the turn engine's update: a window at rest would
    // otherwise show it only at its next resting frame.
    donnerCoupDeLaSalle();
}

void PunBantolu::update() { donnerCoupDeLaSalle(); }

void PunBantolu::donnerCoupDeLaSalle() {
    if (!coups_.enAttente()) return;
    auto& requests = state<MoveRequests>();
    const auto& board = state<MatchBoard>();
    if (auto coup = coups_.prendre(!tp().moveUnderWay() && requests.empty(),
                                   [&](Side side) { return board.isToMove(side); }))
        requests.push(*coup);
}

platform::Micros PunBantolu::updateDue() const {
    return coups_.enAttente() ? engine().realNow() : platform::kNever;
}

void PunBantolu::onRemoteCall(const platform::RemoteCall& call) {
    const std::string& m = call.method;
    if (m == room::kPlaceHole) {
        objets_.placerTrou(call.viewId, texteDe(call.args, room::kPlaceHoleName));
    } else if (m == room::kLayBoard) {
        initialiserPionsDansTrou();
    } else if (m == room::kTouchHole) {
        const auto nom = objets_.nomDe(call.viewId);
        if (!nom) return;
        if (const auto trou = board::parseHoleName(*nom); trou && trou->side != local())
            jouer(trou->side, trou->hole, true);
    } else if (m == room::kWhoStarts) {
        if (auto qui = entierDe(call.args, room::kWhoStartsWho); qui && (*qui == 0 || *qui == 1))
            quiCommenceAjouer(static_cast<int>(*qui));
    } else if (m == room::kCardInfo) {
        majInfoProfil(call.args);
    } else if (m == room::kHideCards) {
        cacherPanelAttenteMatching();
    } else if (m == room::kShowNames) {
        afficherPseudoSurLabel(); // never sent back
    } else if (m == room::kRematch) {
        chargerScene(engine(), "TransitionOnline");
    }
}

void PunBantolu::onCallRefused(const platform::RemoteCall& call, const std::string&) {
    // The room played the match otherwise than this device: it cannot go on.
    if (call.method == room::kTouchHole) tp().affichageInfoPopUp(cle("game.networkloss"), true);
}

// --- the move timer ---

void PunBantolu::demarrerMinuteur(Side side) {
    stopRoutine(minuteur_);
    if (phase_ != Phase::Playing) return;
    minuteur_ = startRoutine(minuteur(side));
}

platform::Routine PunBantolu::minuteur(Side side) {
    auto& ts = state<TraitementsState>();
    ts.leJoueurAprisUneDecision = false;
    cacherBarres(); // the last turn's, when its timer was stopped
    platform::GameObject* barre =
        objet(engine(), side == Side::Humain ? jeu::BarreTempsRouge : jeu::BarreTempsBleu);
    auto* remplissage = barre ? barre->getComponent<platform::Image>() : nullptr;
    if (remplissage) {
        remplissage->fillAmount = 0;
        barre->setActive(true);
    }
    int borneInf = 0;
    while (borneInf < kTempsReflexion && !ts.leJoueurAprisUneDecision) {
        co_await platform::seconds(1);
        ++borneInf;
        if (remplissage) remplissage->fillAmount = static_cast<float>(borneInf) / kTempsReflexion;
    }
    if (barre) barre->setActive(false);
    if (ts.leJoueurAprisUneDecision || side != local() || inactiviteMontree_ ||
        state<PartieState>().partieTerminee)
        co_return;
    inactiviteMontree_ = true;
    tp().affichageInfoPopUp(cle("game.nonactivity"), true);
}

void PunBantolu::cacherBarres() {
    for (const char* nom : {jeu::BarreTempsRouge, jeu::BarreTempsBleu})
        montrer(engine(), nom, false);
}

} // namespace semailles::match
