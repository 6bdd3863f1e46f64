// Undo: the position before the human's last move, the computer's reply undone with it.
#include "match/model/seed_pool.h"
#include "match/model/side_registry.h"
#include "match/scene/jeu_names.h"
#include "match/turn/traitements_partages.h"
#include "match/model/un_trou.h"
#include "platform/engine/engine.h"

namespace semailles::match {

void TraitementsPartages::undo() {
    auto& e = engine();
    r_initialiserListePion(e);
    for (board::Side side : {board::Side::Bot, board::Side::Humain}) {
        const board::HalfBoard& saved = registry(e, side).plateauCoupsPrecedents;
        for (int row = 0; row < board::kRows; ++row)
            for (int c = 0; c < board::kColumns; ++c) initialiserPionDansTrou(e, side, {row, c}, saved.at(row, c));
    }
    AffichageNombrePion(e);
    // The same position again: a second press would change nothing.
    montrer(jeu::BoutonUndo, false);
}

} // namespace semailles::match
