#include "app/game/human_turn.h"

#include "ai/efficiency.h"
#include "match/config/match_config.h"

#include "board/half_board.h"
#include "match/turn/bot_player.h"
#include "match/model/match_board.h"
#include "match/model/move_requests.h"
#include "match/model/side_registry.h"
#include "match/turn/traitements_state.h"
#include "match/model/un_trou.h"
#include "platform/engine/engine.h"

namespace semailles::app {

bool humanMayTouch(platform::Engine& engine) {
    auto& humain = engine.state<match::Humain>();
    return engine.state<match::MatchBoard>().isToMove(board::Side::Humain) && humain.listeTrouVide &&
           humain.listeTrouVide->activeInHierarchy() && engine.state<match::MoveRequests>().empty();
}

board::HoleCoord hintedHumanMove(platform::Engine& engine) {
    const board::HalfBoard grid = engine.state<match::Humain>().getClone();
    // A boss is stronger than the adaptive level: the story is played at the hint's own depth.
    const int depth = engine.state<match::MatchConfig>().isModeAventure ? ai::kHintDepth : 4;
    const board::HoleCoord hint = match::meilleurCoupHumain(engine, depth);
    if (board::isPlayable(grid, hint)) return hint;
    for (int s = 0; s < board::kHoles; ++s)
        if (board::isPlayable(grid, board::holeAtScan(s))) return board::holeAtScan(s);
    return hint;
}

} // namespace semailles::app
