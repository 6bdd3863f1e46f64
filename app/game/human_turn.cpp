/*
 * Answers three questions about this device's player: which side is theirs, whether they may touch
 * now, and what the hint would play. The other two start from playerSide, since an online blue
 * player sits on the Bot side. All of it is read from the engine's state at each call and nothing
 * is kept between calls.
 */
#include "app/game/human_turn.h"

#include "app/game/script/lookahead.h"
#include "match/seams/online_match.h"
#include "match/turn/partie_state.h"

#include "ai/efficiency.h"
#include "match/config/match_config.h"

#include "board/half_board.h"
#include "match/model/match_board.h"
#include "match/model/move_requests.h"
#include "match/model/side_registry.h"
#include "match/model/un_trou.h"
#include "match/turn/bot_player.h"
#include "match/turn/traitements_state.h"
#include "platform/engine/engine.h"

namespace semailles::app {

board::Side playerSide(platform::Engine& engine) {
    // isOnline is needed as well: offline, the value of isRouge must not move the player to the
    // Bot side.
    const bool bleu =
        engine.state<match::MatchConfig>().isOnline() && !engine.state<match::OnlineState>().isRouge;
    return bleu ? board::Side::Bot : board::Side::Humain;
}

bool humanMayTouch(platform::Engine& engine) {
    const board::Side side = playerSide(engine);
    auto& joueur = match::registry(engine, side);
    // The blue player's touch targets stay up once the match is over; the match refuses them.
    return !engine.state<match::PartieState>().partieTerminee &&
           engine.state<match::MatchBoard>().isToMove(side) && joueur.listeTrouVide &&
           joueur.listeTrouVide->activeInHierarchy() && engine.state<match::MoveRequests>().empty();
}

// The lookahead takes the player's own half first, hence Bot before Humain for blue.
board::HoleCoord hintedHumanMove(platform::Engine& engine) {
    if (playerSide(engine) == board::Side::Bot) {
        const auto& config = engine.state<match::MatchConfig>();
        return lookaheadMove(engine.state<match::Bot>().getClone(), engine.state<match::Humain>().getClone(),
                             config.modeChoisi, board::Model::IAnormale, {}, 2);
    }
    const board::HalfBoard grid = engine.state<match::Humain>().getClone();
    const int depth = engine.state<match::MatchConfig>().match.hintDepth();
    const board::HoleCoord hint = match::meilleurCoupHumain(engine, depth);
    if (board::isPlayable(grid, hint)) return hint;
    // The scan returns the first playable hole in scan order, whatever its worth.
    for (int s = 0; s < board::kHoles; ++s)
        if (board::isPlayable(grid, board::holeAtScan(s))) return board::holeAtScan(s);
    // Reached when no hole at all is playable: the result is then unplayable, and callers must
    // allow for it.
    return hint;
}

} // namespace semailles::app
