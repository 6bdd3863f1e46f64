#pragma once

#include "board/half_board.h"
#include "board/side.h"

#include <optional>

namespace semailles::board {

// The loser tests: each is true when the side it names has lost.

// No hole holds more than one seed (Humain.aijePerdu, Bot.aijePerdu, IAnormale.aijePerdu).
constexpr bool aijePerdu(const HalfBoard& grid) { return !hasPlayableHole(grid); }

// The classic end of turn: "humain" loses when it has no playable hole, whatever "bot" has; then "bot".
constexpr std::optional<Side> classicLoser(const HalfBoard& humain, const HalfBoard& bot) {
    if (aijePerdu(humain)) return Side::Humain;
    if (aijePerdu(bot)) return Side::Bot;
    return std::nullopt;
}

// The Marchand's story match: the clock ran out, or "humain" holds strictly fewer seeds than "bot".
constexpr bool aijePerduMarchand(bool tempsEpuise, const HalfBoard& humain, const HalfBoard& bot) {
    return tempsEpuise || humain.total() < bot.total();
}

// The General's duel over the (0, 0) stores: a store above 15 wins; otherwise the side that does not lead loses.
// Humain.aijeperduPartieGeneral() is (humain, bot); Bot.aijeperduPartieGeneral() is (bot, humain).
constexpr bool aijeperduPartieGeneral(const HalfBoard& self, const HalfBoard& opponent) {
    if (self[{0, 0}] > 15) return false;
    if (opponent[{0, 0}] > 15) return true;
    return opponent.total() >= self.total();
}

// True while neither (0, 0) store holds more than 15 seeds.
constexpr bool generalePartieConditionDarret(const HalfBoard& humain, const HalfBoard& bot) {
    return humain[{0, 0}] <= 15 && bot[{0, 0}] <= 15;
}

} // namespace semailles::board
