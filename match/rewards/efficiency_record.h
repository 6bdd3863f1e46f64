#pragma once

namespace semailles::platform {
class Engine;
}

namespace semailles::match {

class UnTrou;

// Humain.calculEfficacite: the played hole and the hole the search preferred on the board before the move.
void calculEfficacite(platform::Engine& engine, const UnTrou& hole);
// Bot.calculEfficaciteBot, for the second player of an online match.
void calculEfficaciteBot(platform::Engine& engine, const UnTrou& hole);

float efficaciteH(platform::Engine& engine);
float efficaciteBot(platform::Engine& engine);

} // namespace semailles::match
