/*
 * Ties each side's process-wide registry to the current scene and board model.
 * `initialiserRegistres` has to run for each new scene, since the hole pointers, containers and
 * model pointer are looked up there and then used without another search. Counts are read from the
 * model on demand.
 */
#include "match/model/side_registry.h"

#include "board/hole_names.h"
#include "match/model/match_board.h"
#include "match/model/un_trou.h"
#include "match/scene/jeu_names.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace semailles::match {

using board::Side;

// The reference is to the side's single copy, which the next call overwrites; a caller that needs
// the counts of this moment has to copy them. With no model bound, the last copy is returned.
const board::HalfBoard& SideRegistry::getClone() {
    if (model) clonePlateau = model->half(side);
    return clonePlateau;
}

// Touch targets are switched through their container, so the drawn holes stay as they are.
void SideRegistry::activerColliders() {
    if (listeTrouVide) listeTrouVide->setActive(true);
}

void SideRegistry::desactiverColliders() {
    if (listeTrouVide) listeTrouVide->setActive(false);
}

void SideRegistry::desactiverTrous() {
    for (const auto& row : plateau)
        for (UnTrou* hole : row)
            if (hole) hole->gameObject().setActive(false);
}

SideRegistry& registry(platform::Engine& engine, Side side) {
    if (side == Side::Humain) return engine.state<Humain>();
    return engine.state<Bot>();
}

namespace {

void remplir(platform::Engine& engine, SideRegistry& side, Side which, std::string_view container) {
    for (int r = 0; r < board::kRows; ++r)
        for (int c = 0; c < board::kColumns; ++c) {
            // Inactive objects are searched too, as `desactiverTrous` may have hidden the holes.
            // One that isn't found leaves nullptr, which users of `trou` test for.
            platform::GameObject* hole = engine.findIncludingInactive(board::holeName(which, {r, c}));
            side.plateau[r][c] = hole ? hole->getComponent<UnTrou>() : nullptr;
        }
    side.listeTrouVide = engine.findIncludingInactive(container);
    side.model = &engine.state<MatchBoard>();
    side.side = which;
    // The boards undo restores belong to this match: none until its player has moved.
    side.plateauCoupsPrecedents = {};
    // The registry outlives the match, so the lists of the previous one have to be emptied here.
    side.ponderation.clear();
    side.listCoupJoue.clear();
    side.listMeilleurCoup.clear();
    if (which == Side::Humain) {
        side.listCoupJoue.push_back("0");
        side.listMeilleurCoup.push_back("1");
    }
}

} // namespace

void initialiserRegistres(platform::Engine& engine) {
    remplir(engine, engine.state<Humain>(), Side::Humain, jeu::listeTrouVideHumainS);
    remplir(engine, engine.state<Bot>(), Side::Bot, jeu::listeTrouVideBotS);
}

} // namespace semailles::match
