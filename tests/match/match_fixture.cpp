/*
 * Shared helpers that start a match, replace its position, compare the view with the model and
 * wait for turns. Starting queues the random draws and loads the scene; the other helpers work on
 * that loaded scene. The waits advance the headless clock until a condition holds or the timeout
 * runs out.
 */
#include "match_fixture.h"

#include "match/model/seed_pool.h"
#include "match/model/un_trou.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/text.h"

namespace semailles::match::testing {

::testing::AssertionResult demarrerMatch(platform::HeadlessDriver& driver, Premier premier) {
    registerJeuScene(driver.engine());
    // Both draws are queued before loading: first the computer's name, then who starts. A zone
    // match also draws two layouts in between and so needs a longer queue.
    driver.random().queueInt(0);
    driver.random().queueInt(static_cast<int>(premier));
    if (!driver.loadScene(kSceneJeu)) return ::testing::AssertionFailure() << "the match scene does not load";
    return ::testing::AssertionSuccess();
}

// The seed lists are reset before the holes are filled, and the number labels are refreshed last
// so that they show the new counts.
void poserPosition(platform::Engine& engine, const board::HalfBoard& humain, const board::HalfBoard& bot) {
    r_initialiserListePion(engine);
    for (board::Side side : {board::Side::Humain, board::Side::Bot}) {
        const board::HalfBoard& grid = side == board::Side::Humain ? humain : bot;
        for (int r = 0; r < board::kRows; ++r)
            for (int c = 0; c < board::kColumns; ++c) initialiserPionDansTrou(engine, side, {r, c}, grid.at(r, c));
    }
    AffichageNombrePion(engine);
}

::testing::AssertionResult MatchFixture::viewShowsModel() {
    // Seeds in the hand count too, so the total also holds while a move is being sown.
    std::size_t pions = model().hand().size();
    for (board::Side side : {board::Side::Humain, board::Side::Bot})
        for (int r = 0; r < board::kRows; ++r)
            for (int c = 0; c < board::kColumns; ++c) {
                const UnTrou& hole = *cote(side).trou({r, c});
                const int count = model().count(side, {r, c});
                const std::size_t seeds = model().seeds(side, {r, c}).size();
                if (hole.textnbPion->text != labelNombre(count))
                    return ::testing::AssertionFailure() << hole.nom() << " shows " << hole.textnbPion->text
                                                         << " for " << count;
                if (seeds != static_cast<std::size_t>(count))
                    return ::testing::AssertionFailure() << hole.nom() << " holds " << seeds << " seeds for " << count;
                pions += seeds;
            }
    // Holds for full boards only: kGagnant with kBotBloque, for instance, has 7 seeds.
    if (pions != 64) return ::testing::AssertionFailure() << pions << " seeds on the board";
    return ::testing::AssertionSuccess();
}

// Also returns true when the match is over, so a caller that needs a real turn must check
// partieTerminee() itself.
bool MatchFixture::attendreTour(board::Side side, double timeout) {
    return driver.advanceUntil(
        [&] {
            if (partieTerminee()) return true;
            SideRegistry& r = cote(side);
            return isToMove(side) && r.listeTrouVide->activeInHierarchy() && requests().empty();
        },
        timeout);
}

// Satisfied as soon as the other side is to move, so call it once the side's own turn has begun.
bool MatchFixture::attendreFinDuCoup(board::Side side, double timeout) {
    return driver.advanceUntil([&] { return partieTerminee() || isToMove(board::other(side)); }, timeout);
}

} // namespace semailles::match::testing
