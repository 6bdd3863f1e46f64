#include "match/kinds/en_ligne.h"

#include "match/config/match_config.h"
#include "match/model/side_registry.h"
#include "match/rewards/quest_checks.h"
#include "match/seams/online_match.h"
#include "match/turn/traitements_partages.h"
#include "platform/engine/engine.h"
#include "progress/record.h"

namespace semailles::match {

using board::Side;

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
    return registry(e, aJouer).nomJoueurOnline + " " + tp_.cle("game.yourturn");
}

// Each device books its own side: the master the "humain" side, the other device the "bot" side.
std::string EnLigne::reserver(bool perdu) const {
    auto& e = tp_.engine();
    auto& settings = e.settings();
    auto& config = e.state<MatchConfig>();
    const bool rouge = e.state<OnlineState>().isRouge;
    progress::Record record(settings);
    if (perdu && rouge) {
        record.defaite();
        tp_.majScoreHumainPartie(0);
    } else if (perdu) {
        verificationEnLigne(e);
        if (e.state<OnlineState>().attaqueEnReseau) {
            config.attaqueType = typeAttque::Eclair;
            tp_.gestionFinMap();
        } else {
            record.victoire();
            tp_.majScoreJoueur2(100);
        }
    } else if (rouge) {
        if (config.isModeMap) {
            tp_.gestionFinMap();
        } else {
            record.victoire();
            tp_.majScoreHumainPartie(100);
            verificationEnLigne(e);
        }
    } else {
        record.defaite();
        tp_.majScoreJoueur2(0);
    }
    tp_.animationNbGold_2(10);
    return registry(e, perdu ? Side::Bot : Side::Humain).nomJoueurOnline + tp_.cle("game.yourvictoiry");
}

} // namespace semailles::match
