#include "app/game/terminal/turn_line.h"

#include "app/game/human_turn.h"
#include "frontend/lang/lang.h"
#include "match/scene/jeu_scene.h"
#include "match/turn/partie_state.h"
#include "match/model/match_board.h"
#include "match/model/side_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/markup.h"
#include "platform/engine/ui/text.h"

namespace semailles::app {

std::string turnLine(platform::Engine& engine) {
    // The sides' registries point into the match scene: read them only while it is loaded.
    if (engine.activeScene().name() != match::kSceneJeu || engine.state<match::PartieState>().partieTerminee) return {};
    if (humanMayTouch(engine)) return frontend::Lang::Get(engine, "game.terminal.atoi") + "\n";
    if (!engine.state<match::MatchBoard>().isToMove(board::Side::Bot)) return {};
    const platform::GameObject* name = engine.find("TextIa");
    const platform::Text* text = name ? name->getComponent<platform::Text>() : nullptr;
    const std::string who = text ? platform::plainText(text->text) : std::string();
    const std::string mover = who.empty() ? frontend::Lang::Get(engine, "game.terminal.joueurduhaut") : who;
    return mover + " " + frontend::Lang::Get(engine, "game.terminal.ajouer") + "\n";
}

} // namespace semailles::app
