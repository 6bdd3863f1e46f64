// Who plays: the turn panel with its message, then, against the computer, its move one second later.
#include "match/config/match_config.h"
#include "match/model/side_registry.h"
#include "match/scene/jeu_names.h"
#include "match/turn/partie_state.h"
#include "match/turn/traitements_partages.h"
#include "match/turn/traitements_state.h"
#include "platform/engine/engine.h"

namespace semailles::match {

using platform::seconds;

void TraitementsPartages::AffichageQuiDoitJouer(int quiJoue, double secondes, std::string texte) {
    if (state<MatchConfig>().isTuto()) return;
    // One message at a time: a newer one replaces the one still showing.
    engine().routines().stop(quiJoueRoutine_);
    quiJoueRoutine_ = startRoutine(quiDoitJouer(quiJoue, secondes, std::move(texte)));
}

platform::Routine TraitementsPartages::quiDoitJouer(int quiJoue, double secondes, std::string texte) {
    montrer(jeu::PanelTour, true);
    state<TraitementsState>().typeEnCours = quiJoue == 0 ? "humain" : "bot";
    ecrire(jeu::TextQuiJoueHumain, texte);
    if (regles().annonceEnHaut()) ecrire(jeu::TextQuiJoueIa, texte);
    const bool ordinateur = regles().ordinateurJoue(quiJoue == 0 ? board::Side::Humain : board::Side::Bot);
    if (ordinateur) state<Bot>().desactiverColliders();
    co_await seconds(secondes);
    montrer(jeu::PanelTour, false);
    regles().tourAnnonce(quiJoue == 0 ? board::Side::Humain : board::Side::Bot);
    if (ordinateur && !state<PartieState>().partieTerminee) {
        co_await seconds(kReflexionOrdinateur);
        regles().jouerOrdinateur(engine());
    }
}

} // namespace semailles::match
