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

} // namespace semailles::app
