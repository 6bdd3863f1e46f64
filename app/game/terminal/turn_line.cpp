/*
 * Reads from the match's state whose move it is, as a line ready to print and as the reason a
 * named hole is refused. Both functions check for a match scene before they touch that state, and
 * answer with nothing outside one. The line comes back translated, the reason as a language key
 * that the caller looks up.
 */
#include "app/game/terminal/turn_line.h"

#include "app/game/human_turn.h"
#include "board/hole_names.h"
#include "frontend/lang/lang.h"
#include "match/config/match_config.h"
#include "match/seams/online_match.h"
#include "match/scene/boss_scenes.h"
#include "match/turn/partie_state.h"
#include "match/model/match_board.h"
#include "match/model/side_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/markup.h"
#include "platform/engine/ui/text.h"

namespace semailles::app {

std::string turnLine(platform::Engine& engine) {
    // The sides' registries point into the match scene: read them only while it is loaded.
    if (!match::estSceneDeMatch(engine.activeScene().name()) || engine.state<match::PartieState>().partieTerminee) return {};
    // The hint names the holes this player types: the blue player of an online match plays the "ia" side.
    const board::Side own = playerSide(engine);
    const bool bleu = own == board::Side::Bot;
    if (humanMayTouch(engine))
        return frontend::Lang::Get(engine, bleu ? "game.terminal.atoi.ia" : "game.terminal.atoi") + "\n";
    if (!engine.state<match::MatchBoard>().isToMove(board::other(own))) return {};
    // The name wanted is the other side's, so the blue player reads TextHumain; a missing or blank
    // label gives way to a general wording.
    const platform::GameObject* name = engine.find(bleu ? "TextHumain" : "TextIa");
    const platform::Text* text = name ? name->getComponent<platform::Text>() : nullptr;
    const std::string who = text ? platform::plainText(text->text) : std::string();
    const std::string mover = who.empty() ? frontend::Lang::Get(engine, "game.terminal.joueurduhaut") : who;
    return mover + " " + frontend::Lang::Get(engine, "game.terminal.ajouer") + "\n";
}

const char* whyNotPlayable(platform::Engine& engine, const std::string& hole) {
    const auto named = board::parseHoleName(hole);
    if (!named || !match::estSceneDeMatch(engine.activeScene().name())) return nullptr;
    const auto& config = engine.state<match::MatchConfig>();
    // Online, the side belongs to the device: Humain for isRouge, Bot otherwise. In a
    // single-player match the Bot side is the opponent's; in the remaining case neither is, and
    // the turn alone decides.
    const bool opponent =
        config.isOnline() ? named->side != (engine.state<match::OnlineState>().isRouge ? board::Side::Humain
                                                                                      : board::Side::Bot)
                        : config.isSinglePlayer() && named->side == board::Side::Bot;
    // Tested before the turn, so an opponent's hole is reported as such even while that side is to
    // move.
    if (opponent) return playerSide(engine) == board::Side::Bot ? "game.terminal.trouadverse.ia" : "game.terminal.trouadverse";
    if (!engine.state<match::MatchBoard>().isToMove(named->side)) return "game.terminal.pastontour";
    return nullptr;
}

} // namespace semailles::app
