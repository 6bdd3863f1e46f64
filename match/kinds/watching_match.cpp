/*
 * Puts a watched match on the board and supplies the texts that name whose turn it is and who won.
 * The starting position and the moves received so far are replayed on plain half-boards, and only
 * the result is laid out as seeds. The number of moves covered goes into WatchState, from which
 * RegardSalle feeds the later ones to the turn engine.
 */
#include "match/kinds/watching_match.h"

#include "board/end_of_game.h"
#include "board/rules.h"
#include "match/config/match_config.h"
#include "match/model/match_board.h"
#include "match/model/seed_pool.h"
#include "match/model/side_registry.h"
#include "match/scene/jeu_names.h"
#include "match/scene/scene_lookup.h"
#include "match/turn/gestionnaire_partie.h"
#include "match/turn/partie_state.h"
#include "match/turn/traitements_partages.h"
#include "platform/engine/engine.h"
#include "platform/services/rooms.h"

namespace semailles::match {

using board::Side;

namespace {

// Counts run row by row, so index kColumns is the first hole of the second row. Surplus counts are
// ignored, and a short list leaves the remaining holes as a new HalfBoard has them.
board::HalfBoard depuisComptes(const std::vector<int>& counts) {
    board::HalfBoard half;
    for (int i = 0; i < board::kHoles && i < static_cast<int>(counts.size()); ++i)
        half.set(i / board::kColumns, i % board::kColumns, counts[i]);
    return half;
}

} // namespace

void Spectateur::commencer(GestionnairePartie& gp) const {
    auto& e = tp_.engine();
    const platform::WatchedMatch* watched = e.rooms().watched();
    if (!watched) {
        tp_.affichageInfoPopUp(tp_.cle("game.watchended"), false);
        return;
    }
    // A variant other than "Avion" is played as NdiriNaMo.
    const board::Mode mode = watched->variant == "Avion" ? board::Mode::Avion : board::Mode::NdiriNaMo;
    // The step machine plays the live moves in the match's own variant.
    e.state<MatchConfig>().modeChoisi = mode;
    board::HalfBoard humain = depuisComptes(watched->startHumain), bot = depuisComptes(watched->startBot);
    std::optional<Side> aJouer = board::parseSide(watched->toMove);
    // The moves so far are laid at once, not played one by one.
    for (const auto& coup : watched->moves) {
        const auto side = board::parseSide(coup.side);
        // A move whose side can't be read is passed over, but it still counts in coupsMontres
        // below.
        if (!side) continue;
        // The mover's half comes first and the opponent's second; both are changed in place.
        board::playMove(*side == Side::Humain ? humain : bot, *side == Side::Humain ? bot : humain,
                        {coup.row, coup.column}, mode);
        // Each replayed move overrides the side given by the room, so toMove decides only when no
        // move was replayed.
        aJouer = board::other(*side);
    }
    // With 12 moves laid, the next one to play is moves[12].
    e.state<WatchState>().coupsMontres = watched->moves.size();
    registry(e, Side::Humain).nomJoueurOnline = watched->red;
    registry(e, Side::Bot).nomJoueurOnline = watched->blue;
    gp.habillerPlateau();
    gp.poserCote(Side::Humain, humain);
    gp.poserCote(Side::Bot, bot);
    AffichageNombrePion(e);
    // Holes on both sides stop taking touches; moves come from the room alone.
    e.state<Humain>().desactiverColliders();
    e.state<Bot>().desactiverColliders();
    ecrire(e, jeu::TextHumain, "<b> " + watched->red + " </b>");
    ecrire(e, jeu::TextIa, "<b> " + watched->blue + " </b>");
    if (const auto perdant = board::classicLoser(humain, bot)) {
        // Over before the watch began: the winner is named, as at the end of a watched match.
        e.state<PartieState>().partieTerminee = true;
        // The first argument is the winner's side here, 0 for the player's and 1 for the other: if
        // red has lost, it is 1 and blue is named.
        tp_.AffichageQuiDoitJouer(*perdant == Side::Humain ? 1 : 0, 1, reserver(*perdant == Side::Humain));
        return;
    }
    // With no readable side to move, the board stays on show without an announcement.
    if (!aJouer) return;
    e.state<MatchBoard>().setToMove(*aJouer);
    tp_.AffichageQuiDoitJouer(*aJouer == Side::Humain ? 0 : 1, 5, passerLaMain(*aJouer));
}

std::string Spectateur::passerLaMain(Side aJouer) const {
    return registry(tp_.engine(), aJouer).nomJoueurOnline + tp_.cle("game.yourturn");
}

// perdu is seen from the red side, so true names blue. Besides returning the text, the call writes
// it on the board.
std::string Spectateur::reserver(bool perdu) const {
    auto& e = tp_.engine();
    const std::string vainqueur =
        registry(e, perdu ? Side::Bot : Side::Humain).nomJoueurOnline + tp_.cle("game.yourvictoiry");
    // It stays on the board, the watcher having nothing else to do.
    ecrire(e, jeu::TextFinSpectateur, "<b>" + vainqueur + "</b>");
    montrer(e, jeu::TextFinSpectateur, true);
    return vainqueur;
}

} // namespace semailles::match
