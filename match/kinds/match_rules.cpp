/*
 * Supplies what a kind of match falls back on: the classic loser from both halves, the shared
 * computer player, and one refusal label whichever side is asked about.
 */
#include "match/kinds/match_rules.h"

#include "board/end_of_game.h"
#include "match/model/match_board.h"
#include "match/scene/jeu_names.h"
#include "match/turn/bot_player.h"

namespace semailles::match {

std::optional<board::Side> MatchRules::perdant(const MatchBoard& board) const {
    return board::classicLoser(board.half(board::Side::Humain), board.half(board::Side::Bot));
}

void MatchRules::jouerOrdinateur(platform::Engine& engine) const { playIa(engine); }

const char* MatchRules::labelDuRefus(board::Side) const { return jeu::TextQuiJoueHumain; }

} // namespace semailles::match
