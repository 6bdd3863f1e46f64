#pragma once

#include <optional>
#include <string>

namespace semailles::platform {
class Engine;
class GameObject;
} // namespace semailles::platform

namespace semailles::app {

// The board of the screen as text, when the screen has holes: the top side ("TrouIA" holes,
// its columns numbered from the right as that player sees them) over the bottom side
// ("TrouH" holes), each hole with the count of its label ("TIA"/"TH" + row + column, else a
// label inside the hole). A hidden label shows "?", a hidden hole ".". Each side's player
// and total stand beside its half ("Player 1: 32 seeds") when the screen has those labels.
// Empty without holes. A turned picture (the blue player online) turns this board too: the "TrouIA" side
// at the bottom.
std::string renderBoard(platform::Engine& engine);

// The hole a command names: "TrouH03" (any case) or a side and coordinates, "h 0 3" /
// "ia 1 7" (also "humain" and "bot"). nullopt for anything else.
std::optional<std::string> holeInCommand(const std::string& command);

// Holes, their touch targets and count labels are shown by the board, not in the list of
// texts and buttons.
bool belongsToBoard(const platform::GameObject& object);
// The players' names and totals, shown beside the board rather than as loose labels.
bool isSideTotal(const platform::GameObject& object);

} // namespace semailles::app
