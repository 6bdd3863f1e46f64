/*
 * Bends the one-device match to the boss it was given, with special cases that compare the address
 * of boss_ with the bosses' accessors. preparerCotes readies the scene, premierTire and
 * passerLaMain drive the effects as the turn changes, and jouerOrdinateur picks the computer's
 * move by strategy. arreterApresCapture and perdant read the end of the match from the two halves
 * and the time flags, and reserver books the result. What lasts between turns sits in
 * AventureState, and what lasts between matches in the settings.
 */
#include "match/kinds/partie_boss.h"

#include "ai/pickers.h"
#include "board/end_of_game.h"
#include "match/config/match_config.h"
#include "match/kinds/aventure_state.h"
#include "match/kinds/traitements_partages_mode_aventure.h"
#include "match/model/match_board.h"
#include "match/turn/bot_player.h"
#include "match/model/side_registry.h"
#include "match/model/un_trou.h"
#include "match/rewards/quest_checks.h"
#include "match/scene/jeu_names.h"
#include "match/scene/scene_lookup.h"
#include "match/seams/match_hooks.h"
#include "match/seams/text_lookup.h"
#include "match/turn/engine_draw.h"
#include "match/turn/gestionnaire_partie.h"
#include "match/turn/traitements_partages.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "progress/record.h"
#include "progress/settings_keys.h"
#include "progress/wallet.h"

namespace semailles::match {

namespace keys = progress::keys;
using board::Side;

namespace {

// The General's stores, hole (0, 0) of each side.
constexpr platform::Color kCouleurReserve{0x31 / 255.0f, 0x83 / 255.0f, 0xC1 / 255.0f, 1};
constexpr board::HoleCoord kReserve{0, 0};

// Few seeds on the player's own half means being behind, since the larger total wins when the
// clock runs out; the threshold itself already counts.
bool humainMene(const MatchBoard& board) {
    return board.total(Side::Humain) <= kEchangeTotalHumain;
}

} // namespace

void PartieBoss::preparerCotes(GestionnairePartie&) const {
    auto& e = tp_.engine();
    auto& settings = e.settings();
    e.state<Bot>().desactiverColliders();
    ecrire(e, jeu::TextIa, std::string(boss_.nom));
    // Starts the counter at 1 while the key is missing, whichever the boss; reserver adds one for
    // each defeat by the Griot, so two defeats leave 3 for echangeAutorise to compare.
    if (!settings.hasKey(keys::LoukouzaWins)) settings.setInt(keys::LoukouzaWins, 1);
    // The test is on identity: boss_ must refer to the very object bossGeneral() returns, as a
    // copy with the same fields would not match.
    if (&boss_ == &bossGeneral())
        for (Side side : {Side::Humain, Side::Bot})
            if (UnTrou* reserve = registry(e, side).trou(kReserve))
                if (auto* image = reserve->gameObject().getComponent<platform::Image>())
                    image->color = kCouleurReserve;
    if (&boss_ == &bossGriot())
        for (Side side : {Side::Humain, Side::Bot})
            for (const auto& row : registry(e, side).plateau)
                for (UnTrou* hole : row)
                    if (hole && hole->textnbPion) hole->textnbPion->color = platform::Color::white();
    if (&boss_ == &bossMarchand())
        if (auto* effets = e.state<AventureState>().effets) effets->affichageTempsPartie();
}

void PartieBoss::premierTire(Side premier) const {
    auto& e = tp_.engine();
    auto& aventure = e.state<AventureState>();
    if (premier == Side::Bot && &boss_ == &bossBigBoss()) {
        EngineDraw draw(e.random());
        aventure.orage.majNombreDeTourAattendreAvantDeCacherTrou(draw);
    }
    if (premier == Side::Humain && &boss_ == &bossMarchand() && aventure.effets)
        aventure.effets->tempsJeuUnCoup();
}

std::string PartieBoss::messageBoss(std::string_view cleTexte) const {
    return std::string(boss_.nom) + tp_.cle(cleTexte);
}

std::string PartieBoss::annonceDebut(Side premier) const {
    return premier == Side::Humain ? annonceJoueur1Commence() : messageBoss("game.yourstart");
}

void PartieBoss::apresCapture(Side, int seeds, int) const {
    // Replaces the base method without calling it, so a boss match runs none of its gold
    // animation, big-capture quest or capture count.
    validerSiTenue(tp_.engine(), 0, true, 1, seeds);
}

platform::Color PartieBoss::couleurAuRepos(Side, board::HoleCoord hole) const {
    // The side is ignored because preparerCotes paints the store of both halves; this has to be
    // the same colour, or a store put back to rest would lose its paint.
    return &boss_ == &bossGeneral() && hole == kReserve ? kCouleurReserve : platform::Color::white();
}

bool PartieBoss::arreterApresCapture(const MatchBoard& board) const {
    return &boss_ == &bossGeneral() &&
           board::generalePartieConditionDarret(board.half(Side::Humain), board.half(Side::Bot));
}

std::optional<Side> PartieBoss::perdant(const MatchBoard& board) const {
    const auto& humain = board.half(Side::Humain);
    const auto& bot = board.half(Side::Bot);
    const auto& aventure = tp_.engine().state<AventureState>();
    if (&boss_ == &bossGeneral()) {
        if (board::aijeperduPartieGeneral(humain, bot)) return Side::Humain;
        if (board::aijeperduPartieGeneral(bot, humain)) return Side::Bot;
        // A side left without a move has lost here too, or the match could not go on.
        return board::classicLoser(humain, bot);
    }
    // Order decides here: tempsEpuise beats whatever the board says, then a side beaten on the
    // board loses whatever the totals, and the clock's totals come last. With the clock at its
    // end, 30 seeds to 30 lose the match for the player, and 31 to 29 win it.
    if (aventure.tempsEpuise) return Side::Humain;
    if (auto loser = board::classicLoser(humain, bot)) return loser;
    // The clock ran out: the totals decide, and equal totals go to the boss.
    if (aventure.isFinTempsAtteint) return humain.total() > bot.total() ? Side::Bot : Side::Humain;
    return std::nullopt;
}

bool PartieBoss::echangeAutorise() const {
    auto& e = tp_.engine();
    const auto& aventure = e.state<AventureState>();
    if (aventure.coupJoueAvantChangement != 0 || aventure.isHumainDejaMene) return false;
    if (boss_.texteEchange.empty() || e.state<MatchBoard>().total(Side::Bot) > kEchangeTotalBoss) return false;
    // The other bosses pass at this point; the Griot swaps only while his counter is below the
    // limit, so he stops after enough defeats of the player.
    return &boss_ != &bossGriot() || e.settings().getInt(keys::LoukouzaWins) < kEchangeLoukouzaWins;
}

std::string PartieBoss::passerLaMain(Side aJouer) const {
    auto& e = tp_.engine();
    auto& aventure = e.state<AventureState>();
    // Set before echangeAutorise reads it below, and not cleared here: if both sides are low on
    // the same turn, or the player was low on an earlier one, the swap is refused.
    if (!boss_.texteEchange.empty() && humainMene(e.state<MatchBoard>())) aventure.isHumainDejaMene = true;
    if (aJouer == Side::Bot) {
        const std::string message = messageBoss("game.yourturn");
        if (&boss_ == &bossBigBoss() && aventure.effets)
            aventure.effets->detruireInstancePrefabAnimationStorm();
        if (echangeAutorise() && aventure.effets) {
            // The turn is announced once the swap has been shown.
            aventure.effets->changementPionsSurPlateau(message);
            return "";
        }
        return message;
    }
    if (aventure.effets) {
        if (&boss_ == &bossBigBoss()) aventure.effets->affichageParticuleStormTrou();
        if (&boss_ == &bossMarchand()) aventure.effets->tempsJeuUnCoup();
    }
    return messageJoueur1();
}

bool PartieBoss::ordinateurJoue(Side side) const {
    // The computer holds back while a swap is under way, so it does not choose a move on halves
    // that are about to change.
    return side == Side::Bot && !tp_.engine().state<AventureState>().echangeEnCours;
}

void PartieBoss::jouerOrdinateur(platform::Engine& e) const {
    auto& plateau = e.state<MatchBoard>();
    if (!plateau.isToMove(Side::Bot)) return;
    EngineDraw draw(e.random());
    const auto mode = e.state<MatchConfig>().modeChoisi;
    const auto& bot = plateau.half(Side::Bot);
    const auto& humain = plateau.half(Side::Humain);
    int nbIterationBug = 0;
    ai::BotMove move;
    switch (boss_.strategie) {
    case Strategie::General:
        move = ai::playIaDuGeneral(bot, humain, mode, draw);
        break;
    case Strategie::Griot:
        move = ai::playIaDuGriot(bot, humain, mode, draw, nbIterationBug);
        break;
    case Strategie::Makoko:
        // Drawn from the same source just before the move: swapping the two steps would change
        // which random numbers each one gets.
        if (&boss_ == &bossBigBoss())
            e.state<AventureState>().orage.majNombreDeTourAattendreAvantDeCacherTrou(draw);
        move = ai::playIaMakoko(bot, humain, mode, draw, nbIterationBug);
        break;
    }
    posterCoupOrdinateur(e, move);
}

bool PartieBoss::accelerationPermise() const {
    // commencer asks this on top of the stored tempsAcceleration setting, so both keys must be
    // present for the speed-up to start in a boss match.
    return tp_.engine().settings().hasKey(keys::isQuatriemeDefiActive);
}

bool PartieBoss::comptePionsPris() const {
    return &boss_ != &bossGeneral();
}

// Each call books anew, adding a defeat or a victory to the record, so it must run once for a
// finished match.
std::string PartieBoss::reserver(bool perdu) const {
    auto& e = tp_.engine();
    auto& settings = e.settings();
    const auto& hooks = e.state<MatchHooks>();
    auto& aventure = e.state<AventureState>();
    const bool bigBoss = &boss_ == &bossBigBoss();
    if (bigBoss && aventure.effets) aventure.effets->detruireInstancePrefabAnimationStorm();
    // Taking on the fourth boss is the quest, won or lost.
    if (bigBoss) validerSiTenue(e, 23, true, 24);
    if (perdu) {
        progress::Record(settings).defaite();
        // A defeat on time is no defeat on the board: the panel says which.
        if (aventure.tempsEpuise)
            ecrire(e, jeu::TextRaisonResultat, tp_.cle("game.marchand.tempsepuise"));
        else if (aventure.isFinTempsAtteint && !board::classicLoser(e.state<MatchBoard>().half(Side::Humain),
                                                                    e.state<MatchBoard>().half(Side::Bot)))
            ecrire(e, jeu::TextRaisonResultat, tp_.cle("game.marchand.horlogeepuisee"));
        if (&boss_ == &bossGriot())
            settings.setInt(keys::LoukouzaWins, settings.getInt(keys::LoukouzaWins) + 1);
        return messageBoss("game.yourvictoiry");
    }
    progress::Record(settings).victoire();
    settings.setString(boss_.drapeau, "true");
    if (hooks.achievements) (hooks.achievements.get()->*boss_.succes)();
    if (hooks.leaderboards) hooks.leaderboards->posterScore(boss_.classement, 1);
    if (&boss_ == &bossGriot() || &boss_ == &bossMarchand()) {
        validerSiTenue(e, 3, true, 4);
        validerSiTenue(e, 6, true, 7);
    }
    int gain = kOrVictoireRepetee;
    // The key marks the first win over this boss: while it is missing the gain is
    // orPremiereVictoire and the key is written, so the next win falls back to kOrVictoireRepetee.
    if (!settings.hasKey(boss_.cleRecompense)) {
        gain = boss_.orPremiereVictoire;
        settings.setInt(boss_.cleRecompense, 1);
    }
    if (aventure.effets) aventure.effets->animationNbGold(gain, boss_.sceneApresVictoire);
    const std::string pseudo = settings.getString(keys::pseudoJoueurFromGoogle);
    return pseudo.empty() ? tp_.cle("game.player1Gagne") : pseudo + tp_.cle("game.yourvictoiry");
}

} // namespace semailles::match
