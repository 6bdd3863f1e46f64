#pragma once

namespace semailles::board {

// Rule variants; the integer values are stored and sent.
enum class Mode : int { NdiriNaMo = 0, Avion = 1 };

} // namespace semailles::board
