// Undo: the position before the human's last move, the computer's reply undone with it.
#include "match/model/seed_pool.h"
#include "match/model/side_registry.h"
#include "match/turn/traitements_partages.h"
#include "match/model/un_trou.h"
#include "platform/engine/engine.h"

namespace semailles::match {

void TraitementsPartages::undo() {
    auto& e = engine();
    r_initialiserListePion(e);
    for (board::Side side : {board::Side::Bot, board::Side::Humain}) {
        SideRegistry& r = registry(e, side);
        for (int row = 0; row < board::kRows; ++row)
            for (int c = 0; c < board::kColumns; ++c) {
                UnTrou* hole = r.trou({row, c});
                if (!hole) continue;
                const int count = r.plateauCoupsPrecedents.at(row, c);
                hole->setNbEtLabel(count);
                initialiserPionDansTrou(e, *hole, count);
            }
    }
    AffichageNombrePion(e);
    // The same position again: a second press would change nothing.
    montrer("BoutonUndo", false);
}

} // namespace semailles::match
