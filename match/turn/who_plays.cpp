// Who plays: the turn panel with its message, then, against the computer, its move one second later.
#include "match/scene/jeu_names.h"
#include "match/config/match_config.h"
#include "match/seams/online_match.h"
#include "match/turn/partie_state.h"
#include "match/model/side_registry.h"
#include "match/turn/traitements_partages.h"
#include "match/turn/traitements_state.h"
#include "platform/engine/engine.h"

namespace semailles::match {

using platform::seconds;

void TraitementsPartages::AffichageQuiDoitJouer(int quiJoue, double secondes, std::string texte) {
    if (state<MatchConfig>().isTuto) return;
    // One message at a time: a newer one replaces the one still showing.
    engine().routines().stop(quiJoueRoutine_);
    quiJoueRoutine_ = startRoutine(quiDoitJouer(quiJoue, secondes, std::move(texte)));
}

platform::Routine TraitementsPartages::quiDoitJouer(int quiJoue, double secondes, std::string texte) {
    const auto& config = state<MatchConfig>();
    montrer(jeu::PanelTour, true);
    state<TraitementsState>().typeEnCours = quiJoue == 0 ? "humain" : "bot";
    ecrire(jeu::TextQuiJoueHumain, texte);
    if (regles().annonceEnHaut()) ecrire(jeu::TextQuiJoueIa, texte);
    const bool ordinateur = regles().ordinateurJoue(quiJoue == 0 ? board::Side::Humain : board::Side::Bot);
    if (ordinateur) state<Bot>().desactiverColliders();
    co_await seconds(secondes);
    montrer(jeu::PanelTour, false);
    if (config.isOnline && !state<PartieState>().partieTerminee && !state<TraitementsState>().isPartieArreterDeForce)
        if (auto online = state<OnlineState>().match) online->demarrerMinuteur(quiJoue == 0 ? board::Side::Humain : board::Side::Bot);
    if (ordinateur && !state<PartieState>().partieTerminee) {
        co_await seconds(kReflexionOrdinateur);
        regles().jouerOrdinateur(engine());
    }
}

} // namespace semailles::match
