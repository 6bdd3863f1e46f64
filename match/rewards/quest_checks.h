#pragma once

#include <optional>

namespace semailles::platform {
class Engine;
}

namespace semailles::match {

// The first quest slot (1 to 3) holding that quest id; a slot never filled holds 0.
std::optional<int> slotDeQuete(platform::Engine& engine, int idQuete);

// Calls the validation when a slot holds the quest and the condition is met.
void validerSiTenue(platform::Engine& engine, int idQuete, bool condition, int validation, int amount = 0);

// After a capture of more than 14 seeds, and at every match end.
void verificationCapture(platform::Engine& engine, int nbTour);
// A won match against the computer.
void verificationHorsLigne(platform::Engine& engine);
// A won zone match.
void verificationCarte(platform::Engine& engine);
// Player 1 won a two-player match.
void verificationDeuxJoueurs(platform::Engine& engine);
// A won online match.
void verificationEnLigne(platform::Engine& engine);
// A "humain" move starts from a hole holding that many seeds.
void verificationParite(platform::Engine& engine, int nbPion);

} // namespace semailles::match
