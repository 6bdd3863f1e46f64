/*
 * Gives the turn engine the rules of the numbered challenges against the computer: a race against
 * the clock, two parity challenges, a race to run out of playable holes, a score to beat, and
 * otherwise a computer to empty of its seeds. The hooks share ChallengeState: avantLeCoup leaves
 * the count of the hole picked, the clock's routine the time flag, apresCapture the combo. After a
 * move, perdant asks isFin whether these and the board end the match, then gagne who won it, and
 * reserver books the outcome.
 */
#include "match/kinds/mode_challenge.h"

#include "ai/pickers.h"
#include "board/end_of_game.h"
#include "match/config/match_config.h"
#include "match/kinds/challenges.h"
#include "match/kinds/parite.h"
#include "match/model/match_board.h"
#include "match/model/side_registry.h"
#include "match/rewards/quest_checks.h"
#include "match/scene/jeu_names.h"
#include "match/scene/scene_lookup.h"
#include "match/seams/match_hooks.h"
#include "match/turn/bot_player.h"
#include "match/turn/engine_draw.h"
#include "match/turn/gestionnaire_partie.h"
#include "match/turn/partie_state.h"
#include "match/turn/traitements_partages.h"
#include "match/turn/traitements_state.h"
#include "platform/engine/engine.h"
#include "platform/engine/tween.h"
#include "progress/record.h"
#include "progress/settings_keys.h"

namespace semailles::match {

namespace keys = progress::keys;
using board::Side;

namespace {

// The first challenge's time.
constexpr int kMinutesChallenge1 = 2;

} // namespace

// A chosen plan that is no challenge counts as challenge 1, so it gets the clock and the very easy
// computer.
int ModeChallenge::numero() const {
    return numeroDuChallenge(tp_.engine().state<MatchConfig>().planChoisi).value_or(1);
}

void ModeChallenge::commencer(GestionnairePartie& gp) const {
    auto& e = tp_.engine();
    auto& defi = e.state<ChallengeState>();
    // Drops the clock, time flag, last pick and combo of an earlier match. This must not come
    // after preparerCotes, which puts the new clock in this same state.
    defi = {};
    if (auto profile = e.state<MatchHooks>().profile) profile->sauvegarderEtSynchroniser();
    SurCetAppareil::commencer(gp);
}

void ModeChallenge::preparerCotes(GestionnairePartie&) const {
    auto& e = tp_.engine();
    e.state<Bot>().desactiverColliders();
    if (numero() == 5) {
        // The challenge's score takes the place of the level label, which would repeat it at the end.
        montrer(e, jeu::TextScoreFixe, false);
        montrer(e, jeu::TextScoreChallenge5, true);
        afficherScore("");
    }
    if (numero() != 1) return;
    auto& defi = e.state<ChallengeState>();
    defi.horloge.emplace(kMinutesChallenge1, 0);
    montrer(e, jeu::HorlogeChallenge, true);
    ecrire(e, jeu::TextMinutesChallenge, MatchClock::twoDigits(kMinutesChallenge1));
    ecrire(e, jeu::TextSecondesChallenge, MatchClock::twoDigits(0));
    // The routine goes on after this method returns, so its lambdas capture the engine rather than
    // the local defi and fetch the state again at each tick.
    tp_.startRoutine(runMatchClock(
        *defi.horloge, [&e] { return e.state<PartieState>().partieTerminee; },
        [&e](const MatchClock::Tick& tick) {
            auto& d = e.state<ChallengeState>();
            if (!tick.minutes.empty()) ecrire(e, jeu::TextMinutesChallenge, tick.minutes);
            if (!tick.seconds.empty()) ecrire(e, jeu::TextSecondesChallenge, tick.seconds);
            // The last minute presses the player: every second pulses and ticks.
            if (!tick.seconds.empty() && d.horloge->minutes() == 0) {
                if (auto* secondes = objet(e, jeu::TextSecondesChallenge))
                    e.tweens().punchScale(*secondes, {0.3f, 0.3f, 0.3f}, 0.5, 2);
                if (auto sounds = e.state<MatchHooks>().sounds) sounds->play("horloge");
            }
            // The match ends with the turn under way.
            if (tick.ranOut) d.isFinTempsAtteint = true;
        }));
}

void ModeChallenge::tirerPremier(GestionnairePartie& gp) const {
    if (numero() != 1) {
        gp.quiCommence(*this);
        return;
    }
    // Against the clock the player always moves first.
    tp_.engine().state<MatchBoard>().setToMove(Side::Humain);
    tp_.AffichageQuiDoitJouer(0, kAnnonceDebut, annonceDebut(Side::Humain));
}

std::string ModeChallenge::annonceDebut(Side premier) const {
    if (premier == Side::Humain) return annonceJoueur1Commence();
    return tp_.engine().state<PartieState>().nompCpuGenere + tp_.cle("game.yourstart");
}

std::string ModeChallenge::passerLaMain(Side aJouer) const {
    if (aJouer == Side::Humain) return messageJoueur1();
    return tp_.engine().state<PartieState>().nompCpuGenere + " " + tp_.cle("game.cpuJoue");
}

void ModeChallenge::jouerOrdinateur(platform::Engine& engine) const {
    const int n = numero();
    if (n > 2) {
        playIa(engine);
        return;
    }
    EngineDraw draw(engine.random());
    const board::HalfBoard& bot = engine.state<Bot>().getClone();
    posterCoupOrdinateur(engine, n == 1 ? ai::playIaTresFacile(bot, draw) : ai::playIaFacile(bot, draw));
}

// avantLeCoup clears the flag at the player's move request, so a move is measured only if the
// question comes before that; afterwards the answer stays false until the flag is set again.
bool ModeChallenge::mesurer(Side side) const {
    return side == Side::Humain && tp_.engine().state<ChallengeState>().premierCoupHumain;
}

void ModeChallenge::avantLeCoup(Side side, int nbPion) const {
    auto& e = tp_.engine();
    if (side == Side::Humain) {
        auto& defi = e.state<ChallengeState>();
        // Kept for isFin, which judges the parity of the pick after the move, when the board no
        // longer shows it.
        defi.trouClikePairImpair = nbPion;
        defi.premierCoupHumain = false;
        return;
    }
    // Undo then takes back the computer's last move, the player to play again.
    e.state<Humain>().clonePlateauAvantChangement();
    e.state<Bot>().clonePlateauAvantChangement();
}

void ModeChallenge::apresCapture(Side mover, int seeds, int) const {
    auto& e = tp_.engine();
    validerSiTenue(e, 0, true, 1, seeds);
    if (numero() != 5 || mover != Side::Humain) return;
    auto& defi = e.state<ChallengeState>();
    auto& score = e.state<TraitementsState>().scoreRougePartie;
    defi.nbPionMangeScoring = seeds;
    // The combo rises before it multiplies, so a first capture counts once: from zero, captures of
    // 3 and then 4 seeds add 3 x 1 and 4 x 2, a score of 11. As score is a reference into the
    // state, afficherScore below reads the new total.
    ++defi.comboScoringJoueur1;
    score += seeds * defi.comboScoringJoueur1;
    e.settings().setInt(keys::scoreRougePartie, score);
    ecrire(e, jeu::TextInfoScore,
           tp_.cle("game.capturecombo") + " : " + std::to_string(seeds) + " x " +
               std::to_string(defi.comboScoringJoueur1));
    afficherScore("");
    // The combo's captures count for the capture quest twice.
    validerSiTenue(e, 0, true, 1, seeds);
}

void ModeChallenge::afficherScore(const std::string& suffixe) const {
    ecrire(tp_.engine(), jeu::TextScoreChallenge5,
           tp_.cle("game.scorepartieencours") + " : " +
               std::to_string(tp_.engine().state<TraitementsState>().scoreRougePartie) + suffixe);
}

bool ModeChallenge::isFin(const MatchBoard& board) const {
    const auto& humain = board.half(Side::Humain);
    const bool bloque = board::aijePerdu(humain) || board::aijePerdu(board.half(Side::Bot));
    const auto& defi = tp_.engine().state<ChallengeState>();
    const int choisi = defi.trouClikePairImpair;
    switch (numero()) {
    case 1:
        return bloque || defi.isFinTempsAtteint;
    case 2:
        // Picking a hole of 3 seeds ends the match, as 3 % 2 is 1, while a pick of 4 lets it go on
        // unless one of the other two tests holds.
        return bloque || choisi % 2 == 1 || isTotalementImPaire(humain);
    case 3:
        // Zero is even too, so without the second test a count of 0 would end the match; a pick of
        // 2 ends it, a pick of 3 does not by itself.
        return bloque || (choisi % 2 == 0 && choisi > 0) || isTotalementPaire(humain);
    default:
        return bloque;
    }
}

bool ModeChallenge::gagne(const MatchBoard& board) const {
    const auto& humain = board.half(Side::Humain);
    const auto& bot = board.half(Side::Bot);
    const bool humainBloque = board::aijePerdu(humain);
    const bool botBloque = board::aijePerdu(bot);
    switch (numero()) {
    case 1:
        // Time running out while the computer can still play is therefore a loss.
        return botBloque;
    case 2:
        return botBloque && !isTotalementImPaire(humain);
    case 3:
        return botBloque && !isTotalementPaire(humain);
    case 4:
        // The computer gives its seeds away: the race is to run out of playable holes first.
        return humainBloque;
    case 5:
        // Reaching kScoreChallenge5 exactly is not enough, and a blocked player loses whatever the
        // score.
        return !humainBloque && tp_.engine().state<TraitementsState>().scoreRougePartie > kScoreChallenge5;
    default:
        // A computer that is blocked but still holds seeds ends the match in isFin, yet the player
        // loses: its half must be empty.
        return !humainBloque && bot.total() == 0;
    }
}

std::optional<Side> ModeChallenge::perdant(const MatchBoard& board) const {
    if (!isFin(board)) return std::nullopt;
    return gagne(board) ? Side::Bot : Side::Humain;
}

std::string ModeChallenge::reserver(bool perdu) const {
    auto& e = tp_.engine();
    auto& settings = e.settings();
    progress::Record record(settings);
    const int n = numero();
    // A loss returns before the win's writes, so it neither marks the challenge as done nor takes
    // back a mark stored by an earlier win.
    if (perdu) {
        record.defaite();
        tp_.majScoreHumainPartie(0);
        if (n == 5) afficherScore("(+0)");
        return e.state<PartieState>().nompCpuGenere + " " + tp_.cle("game.cpuGagne");
    }
    record.victoire();
    settings.setString(challenge(n).termine, "true");
    if (n == 4 || n == 5) validerSiTenue(e, 15, true, 16);
    tp_.majScoreHumainPartie(kBonusVictoire);
    if (n == 5) afficherScore("(+" + std::to_string(kBonusVictoire) + ")");
    const std::string pseudo = settings.getString(keys::pseudoJoueurFromGoogle);
    const std::string message =
        pseudo.empty() ? tp_.cle("game.player1Gagne") : pseudo + tp_.cle("game.yourvictoiry");
    ecrire(e, jeu::TextResultat, message);
    return message;
}

} // namespace semailles::match
