/*
 * Specialises the match against the computer for Master: its name, its way of choosing a move and
 * its own record of results. preparerCotes sets the name in the shared PartieState, and reserver
 * reads it back for the defeat text, so the sides must be prepared before the result is booked.
 */
#include "match/kinds/against_master.h"

#include "ai/pickers.h"
#include "match/config/match_config.h"
#include "match/model/match_board.h"
#include "match/scene/jeu_names.h"
#include "match/scene/scene_lookup.h"
#include "match/seams/match_hooks.h"
#include "match/turn/bot_player.h"
#include "match/turn/engine_draw.h"
#include "match/turn/partie_state.h"
#include "match/turn/traitements_partages.h"
#include "platform/engine/engine.h"
#include "progress/master_record.h"
#include "progress/settings_keys.h"

namespace semailles::match {

namespace keys = progress::keys;
using board::Side;

void AgainstMaster::preparerCotes(GestionnairePartie& gp) const {
    // The base class prepares the sides first, so that the name and label written afterwards are
    // the ones that stay.
    ContreOrdinateur::preparerCotes(gp);
    auto& e = tp_.engine();
    e.state<PartieState>().nompCpuGenere = tp_.cle("game.maitre");
    ecrire(e, jeu::TextIa, e.state<PartieState>().nompCpuGenere);
}

void AgainstMaster::jouerOrdinateur(platform::Engine& e) const {
    const auto& plateau = e.state<MatchBoard>();
    // When it is not the computer's turn, no move is searched or posted.
    if (!plateau.isToMove(Side::Bot)) return;
    EngineDraw draw(e.random());
    const ai::BotMove move =
        ai::playIaMaitre(plateau.half(Side::Bot), plateau.half(Side::Humain), e.state<MatchConfig>().modeChoisi, draw);
    posterCoupOrdinateur(e, move.hole, tp_.cle("game.maitre"));
}

std::string AgainstMaster::reserver(bool perdu) const {
    auto& e = tp_.engine();
    progress::MasterRecord record(e.settings());
    const std::string& nom = e.state<PartieState>().nompCpuGenere;
    if (perdu) {
        record.loss();
        tp_.majScoreHumainPartie(0);
        tp_.animationNbGold_2(kOrDefaite);
        return nom + " " + tp_.cle("game.cpuGagne");
    }
    record.win();
    tp_.majScoreHumainPartie(kBonusVictoire);
    tp_.animationNbGold_2(kOrVictoire);
    // Posted after record.win(), and skipped when no leaderboard service is attached.
    if (auto boards = e.state<MatchHooks>().leaderboards) boards->posterScore(Classement::Maitre, record.wins());
    const std::string pseudo = e.settings().getString(keys::pseudoJoueurFromGoogle);
    // The player's name and the text are joined with no space added here, unlike the defeat text
    // above.
    return pseudo.empty() ? tp_.cle("game.player1Gagne") : pseudo + tp_.cle("game.yourvictoiry");
}

} // namespace semailles::match
