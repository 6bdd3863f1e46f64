#include "match/kinds/en_ligne.h"

#include "match/config/match_config.h"
#include "match/model/side_registry.h"
#include "match/rewards/quest_checks.h"
#include "match/scene/jeu_names.h"
#include "match/scene/scene_lookup.h"
#include "match/seams/match_hooks.h"
#include "match/seams/online_match.h"
#include "match/turn/gestionnaire_partie.h"
#include "match/turn/partie_state.h"
#include "match/turn/traitements_partages.h"
#include "match/turn/traitements_state.h"
#include "platform/engine/engine.h"

namespace semailles::match {

using board::Side;

void EnLigne::commencer(GestionnairePartie& gp) const {
    auto& e = tp_.engine();
    if (auto achievements = e.state<MatchHooks>().achievements) achievements->premierePartieEnLigne();
    const bool rouge = e.state<OnlineState>().isRouge;
    registry(e, rouge ? Side::Humain : Side::Bot).activerColliders();
    registry(e, rouge ? Side::Bot : Side::Humain).desactiverColliders();
    montrer(e, jeu::TextQuiJoueHumain, rouge);
    montrer(e, jeu::TextQuiJoueIa, !rouge);
    // The running-capture label is the red player's.
    if (!rouge) montrer(e, jeu::TextInfoScore, false);
    gp.attendreAdversaire();
    // The networked match lays the board and starts the first turn from the room.
    if (auto online = e.state<OnlineState>().match) online->demarrer();
}

void EnLigne::tourAnnonce(Side side) const {
    auto& e = tp_.engine();
    if (e.state<PartieState>().partieTerminee || e.state<TraitementsState>().isPartieArreterDeForce) return;
    if (auto online = e.state<OnlineState>().match) online->demarrerMinuteur(side);
}

MatchRules::StyleDuPopUp EnLigne::styleDuPopUp() const {
    return {!tp_.engine().state<OnlineState>().isRouge, 2, 4, 8};
}

// Names a turn label only when the refused side is the local one; nullptr means there is no label
// to use for the other side.
const char* EnLigne::labelDuRefus(Side side) const {
    const bool rouge = tp_.engine().state<OnlineState>().isRouge;
    if (rouge && side == Side::Humain) return jeu::TextQuiJoueHumain;
    if (!rouge && side == Side::Bot) return jeu::TextQuiJoueIa;
    return nullptr;
}

void EnLigne::apresCapture(Side mover, int seeds, int /*colonneAdverse*/) const {
    // Each device scores its own player's captures.
    const bool rouge = tp_.engine().state<OnlineState>().isRouge;
    if (mover == Side::Bot && !rouge) {
        tp_.queteGrosseCapture(seeds, true);
        tp_.compterCapture(Side::Bot, seeds);
    } else if (mover == Side::Humain && rouge) {
        tp_.queteGrosseCapture(seeds, false);
        tp_.compterCapture(Side::Humain, seeds);
    }
}

std::string EnLigne::passerLaMain(Side aJouer) const {
    auto& e = tp_.engine();
    const bool rouge = e.state<OnlineState>().isRouge;
    SideRegistry& local = registry(e, rouge ? Side::Humain : Side::Bot);
    SideRegistry& distant = registry(e, rouge ? Side::Bot : Side::Humain);
    local.activerColliders();
    distant.desactiverColliders();
    return registry(e, aJouer).nomJoueurOnline + tp_.cle("game.yourturn");
}

// Each device shows its own side: the master the "humain" side, the other device the "bot" side. The
// wins and defeats, and a zone's points, are booked by the room that refereed the match.
std::string EnLigne::reserver(bool perdu) const {
    auto& e = tp_.engine();
    auto& config = e.state<MatchConfig>();
    const bool rouge = e.state<OnlineState>().isRouge;
    if (perdu && rouge) {
        tp_.majScoreHumainPartie(0);
    } else if (perdu) {
        verificationEnLigne(e);
        // The blue player of a zone's match is its defender.
        if (config.isModeMap()) {
            tp_.gestionFinMap(typeAttque::Eclair);
        } else {
            tp_.majScoreJoueur2(kBonusVictoire);
        }
    } else if (rouge) {
        if (config.isModeMap()) {
            tp_.gestionFinMap(config.match.attack);
        } else {
            tp_.majScoreHumainPartie(kBonusVictoire);
            verificationEnLigne(e);
        }
    } else {
        tp_.majScoreJoueur2(0);
    }
    tp_.animationNbGold_2(kOrVictoire);
    return registry(e, perdu ? Side::Bot : Side::Humain).nomJoueurOnline + tp_.cle("game.yourvictoiry");
}

} // namespace semailles::match
