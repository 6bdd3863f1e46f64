// The networked match's presence: the opponent leaving, dropping and coming back; this device's own drop,
// reconnection and catch-up on the moves it missed.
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

// --- the other player, the connection ---

void PunBantolu::onPlayerLeft(const platform::RoomPlayer& player) {
    absents_.erase(player.actor);
    stopRoutine(absence_);
    auto& config = state<MatchConfig>();
    if (finie_) {
        if (config.isModeMap()) quitterPour("Map");
        return;
    }
    auto& ts = state<TraitementsState>();
    ts.isPartieArreterDeForce = true;
    ts.leJoueurAprisUneDecision = true;
    passerA(Phase::Ended);
    montrer(engine(), jeu::PanelRechercheJoueur, false);
    // A match already decided was booked at its end: the other device, whose clock ran ahead, merely left
    // it first, which forfeits nothing.
    if (state<PartieState>().partieTerminee) return;
    // A zone's match left by the opponent is won as a lightning attack.
    if (config.isModeMap()) tp().gestionFinMap(typeAttque::Eclair);
    std::string parti = proprieteTexte(player, "type");
    if (parti.empty()) parti = state<OnlineState>().isRouge ? "Bleu" : "Rouge";
    // Upright for the red player when the blue one left, turned for the blue player otherwise.
    tp().affichageInfoPopUpPlantage(cle("game.opponentleft"), parti == "Bleu" ? "Rouge" : "Bleu");
}

void PunBantolu::onPlayerAway(const platform::RoomPlayer& player, int secondes) {
    absents_.insert(player.actor);
    if (finie_) return;
    // A drop while the two players meet leaves the meeting (and its draw of who starts) to go on.
    if (phase_ == Phase::Playing) passerA(Phase::OpponentDropped);
    stopRoutine(absence_);
    absence_ = startRoutine(attendreAdversaireParti(secondes));
}

void PunBantolu::onPlayerBack(const platform::RoomPlayer& player) {
    absents_.erase(player.actor);
    stopRoutine(absence_);
    montrer(engine(), jeu::PanelRechercheJoueur, false);
    if (phase_ == Phase::OpponentDropped) reprendre();
}

platform::Routine PunBantolu::attendreAdversaireParti(int secondes) {
    auto& e = engine();
    montrer(e, jeu::TextCompteARebours, false);
    montrer(e, jeu::PanelRechercheJoueur, true);
    for (int n = secondes; n >= 1; --n) {
        ecrire(e, jeu::TextRechercheJoueur, cle("game.online.attenteadversaire") + " " + std::to_string(n));
        co_await platform::realSeconds(1);
    }
}

void PunBantolu::onConnectionLost(const std::string&) {
    if (finie_) return;
    if (rooms_->holdsSeat()) {
        // The client takes its seat back by itself once the service answers again.
        if (phase_ != Phase::Reconnecting) avantCoupure_ = phase_;
        passerA(Phase::Reconnecting);
        montrer(engine(), jeu::TextCompteARebours, false);
        ecrire(engine(), jeu::TextRechercheJoueur, cle("game.nousvousreconnectons"));
        montrer(engine(), jeu::PanelRechercheJoueur, true);
        return;
    }
    tp().affichageInfoPopUp(cle("game.networkloss"), true);
}

void PunBantolu::onRejoinedRoom(const platform::MatchSoFar& match) {
    montrer(engine(), jeu::PanelRechercheJoueur, false);
    if (phase_ == Phase::Reconnecting) {
        if (avantCoupure_ == Phase::Playing || avantCoupure_ == Phase::OpponentDropped)
            reprendre();
        else
            passerA(avantCoupure_);
    }
    // The moves played while this device was away, in order, as the room played them.
    for (std::size_t i = static_cast<std::size_t>(coups_.joues()); i < match.moves.size(); ++i) {
        const auto& coup = match.moves[i];
        const auto side = board::parseSide(coup.side);
        if (side) jouer(*side, {coup.row, coup.column}, true);
    }
}

void PunBantolu::onRejoinFailed(const std::string&) {
    if (!finie_) tp().affichageInfoPopUp(cle("game.networkloss"), true);
}

} // namespace semailles::match
