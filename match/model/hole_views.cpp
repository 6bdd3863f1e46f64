/*
 * Passes what the board model reports on to the scene: a count to its hole's label, the turn to
 * two marks. Until an engine is bound, both calls do nothing.
 */
#include "match/model/hole_views.h"

#include "match/model/side_registry.h"
#include "match/model/un_trou.h"
#include "match/scene/jeu_names.h"
#include "match/scene/scene_lookup.h"

namespace semailles::match {

void HoleLabels::showCount(board::Side side, board::HoleCoord hole, int count) {
    if (!engine_) return;
    if (UnTrou* trou = registry(*engine_, side).trou(hole)) trou->afficher(count);
}

void HoleLabels::showToMove(board::Side side) {
    if (!engine_) return;
    // Both marks are set on each call, so the mark of the side that has just moved goes out.
    montrer(*engine_, jeu::MarqueurTourHumain, side == board::Side::Humain);
    montrer(*engine_, jeu::MarqueurTourIa, side == board::Side::Bot);
}

} // namespace semailles::match
