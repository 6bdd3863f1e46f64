#pragma once

#include <string>

namespace semailles::platform {
class Engine;
}

namespace semailles::app {

// Under the board of a match, whose move it is: "Your move: type a hole (h ROW COLUMN)" when
// the bottom player may touch a hole, "<top player> to move" during the other side's turn,
// nothing while a move is being sown or outside a match.
std::string turnLine(platform::Engine& engine);

// In a match, why the hole named cannot be played now: the language key saying it belongs to the
// opponent (the computer's side, the other device's side online), or that it is not its side's turn;
// nothing when it may be played, or outside a match.
const char* whyNotPlayable(platform::Engine& engine, const std::string& hole);

} // namespace semailles::app
