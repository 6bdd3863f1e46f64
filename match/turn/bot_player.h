#pragma once

#include "ai/pickers.h"
#include "board/hole.h"

#include <string>

namespace semailles::platform {
class Engine;
}

namespace semailles::match {

// Bot.playIa(): brings the adaptive level up to date, shows the level in the score label and posts the
// computer's "bot" hole as the move request. Nothing while the "humain" side is to move.
void playIa(platform::Engine& engine);

// Shows the level the move was chosen at in the score label and posts its "bot" hole as the move request.
void posterCoupOrdinateur(platform::Engine& engine, const ai::BotMove& move);
// The same for a computer whose level is shown by name.
void posterCoupOrdinateur(platform::Engine& engine, board::HoleCoord hole, const std::string& niveau);

// The "humain" hole the search prefers on the live boards, at that depth.
board::HoleCoord meilleurCoupHumain(platform::Engine& engine, int profondeur);

} // namespace semailles::match
