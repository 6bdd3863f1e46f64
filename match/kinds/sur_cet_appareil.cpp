/*
 * Gives the matches on one device their common start, then the messages, scene set-up and end
 * booking of the different kinds. commencer fixes the order of the start and leaves the steps that
 * differ to virtual methods: disposition for the seeds, preparerCotes for the scene, tirerPremier
 * for the starter. passerLaMain then returns the message for a change of turn, and reserver books
 * the result and returns the closing one. The match's choices and the player's progress are read
 * from the engine's state and settings, not kept in these objects.
 */
#include "match/kinds/sur_cet_appareil.h"

#include "board/layouts.h"
#include "match/config/match_config.h"
#include "match/model/seed_pool.h"
#include "match/model/side_registry.h"
#include "match/seams/match_hooks.h"
#include "match/turn/engine_draw.h"
#include "match/turn/gestionnaire_partie.h"
#include "match/rewards/quest_checks.h"
#include "match/scene/jeu_names.h"
#include "match/scene/scene_lookup.h"
#include "match/turn/partie_state.h"
#include "match/turn/traitements_partages.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/tween.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "progress/master_record.h"
#include "progress/record.h"
#include "progress/settings_keys.h"

#include <algorithm>

namespace semailles::match {

namespace keys = progress::keys;
using board::Side;

namespace {

platform::GameObject* boutonBonus(platform::Engine& engine) { return objet(engine, jeu::BoutonBonus); }

} // namespace

void SurCetAppareil::commencer(GestionnairePartie& gp) const {
    auto& e = tp_.engine();
    if (!e.state<MatchConfig>().isTuto()) gp.habillerPlateau();
    EngineDraw draw(e.random());
    // Each half is laid, its seeds flown, before the next is drawn.
    for (Side side : {Side::Humain, Side::Bot}) gp.poserCote(side, disposition(side, draw));
    AffichageNombrePion(e);
    if (e.settings().hasKey(keys::tempsAcceleration) && accelerationPermise()) tp_.initAcceleration();
    // Comes after both halves are laid, because a kind may restyle the holes here as PartieBoss
    // does, and before the starter is settled.
    preparerCotes(gp);
    tirerPremier(gp);
}

void SurCetAppareil::tirerPremier(GestionnairePartie& gp) const { gp.quiCommence(*this); }

// Plan and side settle the layout, so the draw is left unused; CarteContreOrdinateur overrides
// this to draw its halves.
board::HalfBoard SurCetAppareil::disposition(Side side, board::Draw&) const {
    // A layout the classic match does not know (Perso) starts from the base layout.
    return board::planLayout(tp_.engine().state<MatchConfig>().planChoisi, side)
        .value_or(board::fixedLayout(board::Layout::Base, side));
}

std::string SurCetAppareil::annonceJoueur1Commence() const {
    const std::string pseudo = tp_.engine().settings().getString(keys::pseudoJoueurFromGoogle);
    return pseudo.empty() ? tp_.cle("game.youstartplayer1") : pseudo + tp_.cle("game.yourstart");
}

void SurCetAppareil::apresCapture(Side mover, int seeds, int colonneAdverse) const {
    // The gold, quests and counts below belong to the player, so a capture by the other side stops
    // here, as does one in the tutorial.
    if (mover != Side::Humain || tp_.engine().state<MatchConfig>().isTuto()) return;
    auto& e = tp_.engine();
    tp_.animationNbGold(colonneAdverse);
    tp_.queteGrosseCapture(seeds, true);
    tp_.compterCapture(Side::Humain, seeds);
    validerSiTenue(e, 0, true, 1, seeds);
    // Here the kind matters: contreOrdinateur() is true against the computer and false for
    // DeuxJoueurs, while the call above passes true for both.
    validerSiTenue(e, 1, contreOrdinateur(), 2, seeds);
}

std::string SurCetAppareil::messageJoueur1() const {
    const std::string pseudo = tp_.engine().settings().getString(keys::pseudoJoueurFromGoogle);
    return pseudo.empty() ? tp_.cle("game.player1Joue") : pseudo + tp_.cle("game.yourturn");
}

void ContreOrdinateur::preparerCotes(GestionnairePartie&) const {
    auto& e = tp_.engine();
    if (e.state<MatchConfig>().isTuto()) return;
    auto& settings = e.settings();
    e.state<Bot>().desactiverColliders();
    if (!settings.hasKey(keys::jaugeHumain)) settings.setFloat(keys::jaugeHumain, 0);
    montrer(e, jeu::BoutonBonus, true);
    // A stored 1.4 shows as 1, which passerLaMain takes for a full gauge, and a stored -0.2 shows
    // as 0.
    if (auto* bouton = boutonBonus(e)) // a fill, whatever was stored
        bouton->getComponent<platform::Image>()->fillAmount = std::clamp(settings.getFloat(keys::jaugeHumain), 0.0f, 1.0f);
}

std::string ContreOrdinateur::annonceDebut(Side premier) const {
    if (premier == Side::Humain) return annonceJoueur1Commence();
    // The generated name needs a space added here, where the player's own name is joined to its
    // text without one.
    return tp_.engine().state<PartieState>().nompCpuGenere + " " + tp_.cle("game.youstartplayercpu");
}

std::string ContreOrdinateur::passerLaMain(Side aJouer) const {
    auto& e = tp_.engine();
    platform::GameObject* bouton = boutonBonus(e);
    if (aJouer == Side::Humain) {
        // The hint is offered on the player's turn; a full gauge says so.
        if (bouton) {
            bouton->getComponent<platform::Button>()->interactable = true;
            auto* jauge = bouton->getComponent<platform::Image>();
            if (jauge && jauge->fillAmount >= 1) e.tweens().punchScale(*bouton, {1, 1, 1}, 2, 3);
        }
        return messageJoueur1();
    }
    // In the tutorial the button keeps its state; other matches shut it for the computer's turn.
    if (bouton && !e.state<MatchConfig>().isTuto()) bouton->getComponent<platform::Button>()->interactable = false;
    return e.state<PartieState>().nompCpuGenere + " " + tp_.cle("game.cpuJoue");
}

std::string ContreOrdinateur::reserver(bool perdu) const {
    auto& settings = tp_.engine().settings();
    if (perdu) {
        progress::Record(settings).defaite();
        tp_.majScoreHumainPartie(0);
        tp_.animationNbGold_2(kOrDefaite);
        return tp_.engine().state<PartieState>().nompCpuGenere + " " + tp_.cle("game.cpuGagne");
    }
    tp_.animationNbGold_2(kOrVictoire);
    // A classic win at the highest level opens Master, in the same booking.
    const MatchSpec& match = tp_.engine().state<MatchConfig>().match;
    // Equality, not a minimum: another stored level leaves Master as it was, and so does a win in
    // a match of another kind.
    if (match.kind == MatchSpec::Kind::Classic && settings.getInt(keys::niveauIa) == progress::kMasterUnlockLevel)
        progress::MasterRecord(settings).unlock();
    // CarteContreOrdinateur inherits this method, so a zone won from the map is booked by this
    // call.
    tp_.gestionFinMap(match.attack);
    const std::string pseudo = settings.getString(keys::pseudoJoueurFromGoogle);
    return pseudo.empty() ? tp_.cle("game.player1Gagne") : pseudo + tp_.cle("game.yourvictoiry");
}

void CarteContreOrdinateur::premierTire(Side premier) const {
    // Overwrites the chosen mode with the one that goes with the starter: NdiriNaMo if the player
    // opens, Avion if the computer does.
    tp_.engine().state<MatchConfig>().modeChoisi = premier == Side::Humain ? board::Mode::NdiriNaMo : board::Mode::Avion;
}

board::HalfBoard CarteContreOrdinateur::disposition(Side, board::Draw& draw) const {
    // commencer calls this once per side with the same draw, so the halves come from successive
    // draws and need not match.
    return board::initPlanAleatoire(draw);
}

void DeuxJoueurs::preparerCotes(GestionnairePartie&) const {
    auto& e = tp_.engine();
    if (!e.state<MatchConfig>().isTuto())
        if (auto achievements = e.state<MatchHooks>().achievements) achievements->premierePartieAvecAmi();
    montrer(e, jeu::TextQuiJoueIa, true);
    ChangerOrientationEtTexteMultijoueurOffLine(e);
}

std::string DeuxJoueurs::annonceDebut(Side premier) const {
    return premier == Side::Humain ? annonceJoueur1Commence() : tp_.cle("game.youstartplayer2");
}

std::string DeuxJoueurs::passerLaMain(Side aJouer) const {
    return aJouer == Side::Humain ? messageJoueur1() : tp_.cle("game.player2Joue");
}

std::string DeuxJoueurs::reserver(bool perdu) const {
    auto& settings = tp_.engine().settings();
    // The flag is told from player 1's side: true means player 2 won. No gold is given then,
    // unlike a defeat by the computer.
    if (perdu) {
        progress::Record(settings).defaite();
        tp_.majScoreHumainPartie(0);
        return tp_.cle("game.player2Gagne");
    }
    tp_.animationNbGold_2(kOrVictoire);
    progress::Record(settings).victoire();
    // The winner here is player 1, whose score this device keeps.
    tp_.majScoreHumainPartie(kBonusVictoire);
    verificationDeuxJoueurs(tp_.engine());
    return tp_.cle("game.player1Gagne");
}

} // namespace semailles::match
