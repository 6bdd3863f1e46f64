/*
 * Sets up the tutorial's board and passes the turn engine's calls on to the guide in the scene.
 * The guide is looked up at each call; without one, the board is still laid and the other calls
 * have no effect.
 */
#include "match/kinds/tutoriel.h"

#include "board/layouts.h"
#include "match/config/match_config.h"
#include "match/kinds/gestionnaire_tutoriel.h"
#include "match/model/match_board.h"
#include "match/model/seed_pool.h"
#include "match/turn/gestionnaire_partie.h"
#include "match/turn/traitements_partages.h"
#include "platform/engine/engine.h"

namespace semailles::match {

using board::Side;

namespace {

// Takes the first guide found, or null when there is none.
GestionnaireTutoriel* guide(platform::Engine& e) {
    auto found = e.findComponents<GestionnaireTutoriel>(true);
    return found.empty() ? nullptr : found.front();
}

} // namespace

void Tutoriel::commencer(GestionnairePartie& gp) const {
    auto& e = tp_.engine();
    auto& config = e.state<MatchConfig>();
    config.planChoisi = board::Plan::Base;
    config.modeChoisi = board::Mode::NdiriNaMo;
    for (Side side : {Side::Humain, Side::Bot})
        gp.poserCote(side, board::fixedLayout(board::Layout::Base, side));
    AffichageNombrePion(e);
    // No draw: the first designated hole is the player's.
    e.state<MatchBoard>().setToMove(Side::Humain);
    if (auto* g = guide(e)) g->fermerTrous();
}

std::string Tutoriel::passerLaMain(Side) const {
    // The end of a turn takes the same step as a tap on the next button.
    if (auto* g = guide(tp_.engine())) g->gestionBouton();
    // Empty, so that no turn announcement is supplied.
    return {};
}

void Tutoriel::avantLeCoup(Side, int) const {
    if (auto* g = guide(tp_.engine())) g->coupCommence();
}

} // namespace semailles::match
