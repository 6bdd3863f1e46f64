#include "match_fixture.h"

#include "match/model/seed_pool.h"
#include "match/model/un_trou.h"
#include "platform/engine/game_object.h"

namespace semailles::match::testing {

void MatchFixture::poser(const board::HalfBoard& humain, const board::HalfBoard& bot) {
    r_initialiserListePion(engine());
    for (board::Side side : {board::Side::Humain, board::Side::Bot}) {
        const board::HalfBoard& grid = side == board::Side::Humain ? humain : bot;
        for (int r = 0; r < board::kRows; ++r)
            for (int c = 0; c < board::kColumns; ++c) {
                UnTrou* hole = cote(side).trou({r, c});
                hole->setNbEtLabel(grid.at(r, c));
                initialiserPionDansTrou(engine(), *hole, grid.at(r, c));
            }
    }
    AffichageNombrePion(engine());
}

bool MatchFixture::attendreTour(board::Side side, double timeout) {
    return driver.advanceUntil(
        [&] {
            if (partieTerminee()) return true;
            SideRegistry& r = cote(side);
            return r.jeJoue && r.listeTrouVide->activeInHierarchy() &&
                   engine().state<TrouTouche>().GoTrouDetecteApresClick == nullptr &&
                   engine().state<TrouTouche>().nomTrouDetecteApresClickPion.empty();
        },
        timeout);
}

bool MatchFixture::attendreFinDuCoup(board::Side side, double timeout) {
    return driver.advanceUntil([&] { return partieTerminee() || cote(board::other(side)).jeJoue; }, timeout);
}

} // namespace semailles::match::testing
