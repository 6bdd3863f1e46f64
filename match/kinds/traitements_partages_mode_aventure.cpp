/*
 * Adds the timed side of a boss match to the turn engine: a match clock, a limit on each of the
 * player's moves, a swap of the half-boards, a storm and the gold count. The long effects are
 * routines that wait in engine time and look at the match state again after their waits, since the
 * match may have moved on. They report through AventureState, whose flags tell that time has run
 * out or that a swap is under way. awake comes first: it resets that state and publishes this
 * component in it.
 */
#include "match/kinds/traitements_partages_mode_aventure.h"

#include "match/config/match_config.h"
#include "match/effects/echange_plateaux.h"
#include "match/kinds/aventure_state.h"
#include "match/model/match_board.h"
#include "match/model/seed_pool.h"
#include "match/model/side_registry.h"
#include "match/model/un_trou.h"
#include "match/scene/jeu_names.h"
#include "match/scene/scene_change.h"
#include "match/scene/scene_lookup.h"
#include "match/seams/match_hooks.h"
#include "match/turn/engine_draw.h"
#include "match/turn/partie_state.h"
#include "match/turn/traitements_partages.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/tween.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "progress/wallet.h"

#include <algorithm>
#include <vector>

namespace semailles::match {

using board::Side;
using platform::GameObject;
using platform::seconds;

namespace {

// The swap flies one seed object this often; each shadow goes when its flight is over.
constexpr double kIntervalleEchange = 0.1;
constexpr double kOmbreEchange = 0.6;
// The gold of a win counts up one coin this often; the next scene follows this long after.
constexpr double kPasOr = 0.005;
constexpr double kAvantSceneSuivante = 2;
constexpr platform::Vec2 kTailleOrage{116, 116};

// Silent when the match has no sound hook.
void jouer(platform::Engine& e, std::string_view son) {
    if (auto sounds = e.state<MatchHooks>().sounds) sounds->play(son);
}

} // namespace

void TraitementsPartagesModeAventure::awake() {
    auto& aventure = state<AventureState>();
    // The reset comes before effets is set, as it would wipe the pointer too.
    aventure = {};
    aventure.effets = this;
    // The score the backend holds is brought up to date before the match, as after it.
    if (auto profile = state<MatchHooks>().profile) profile->sauvegarderEtSynchroniser();
}

void TraitementsPartagesModeAventure::onDestroy() {
    auto& aventure = state<AventureState>();
    // Cleared only while it still points here, so a component that has registered itself since
    // then keeps its place.
    if (aventure.effets == this) aventure.effets = nullptr;
}

void TraitementsPartagesModeAventure::affichageTempsPartie() {
    auto& e = engine();
    montrer(e, jeu::Horloge, true);
    // The starting digits are written by hand, because a tick with an empty string leaves its
    // label as it was.
    ecrire(e, jeu::MinuteHorloge, MatchClock::twoDigits(horloge_.minutes()));
    ecrire(e, jeu::SecondeHorloge, MatchClock::twoDigits(horloge_.seconds()));
    startRoutine(runMatchClock(
        horloge_, [&e] { return e.state<PartieState>().partieTerminee; },
        [this, &e](const MatchClock::Tick& tick) {
            if (!tick.minutes.empty()) ecrire(e, jeu::MinuteHorloge, tick.minutes);
            if (!tick.seconds.empty()) ecrire(e, jeu::SecondeHorloge, tick.seconds);
            if (tick.pulse) {
                if (GameObject* secondes = objet(e, jeu::SecondeHorloge))
                    e.tweens().punchScale(*secondes, {0.8f, 0.8f, 0.8f}, 1, 1, 0);
                jouer(e, "sound4");
            }
            // Only the flag is raised here. Unlike the limit per move, the match clock neither
            // sets tempsEpuise nor makes the player give up.
            if (tick.ranOut) state<AventureState>().isFinTempsAtteint = true;
        }));
}

void TraitementsPartagesModeAventure::tempsJeuUnCoup() {
    // The limit of the previous move is stopped first, so that two countdowns never write the same
    // label.
    stopRoutine(limiteCoup_);
    limiteCoup_ = startRoutine(limiteDuCoup());
}

// True when the limit has lost its purpose: a move is running, it is not the player's turn, or the
// match is over.
bool TraitementsPartagesModeAventure::decisionPrise() const {
    return tp_.moveUnderWay() || !state<MatchBoard>().isToMove(Side::Humain) ||
           state<PartieState>().partieTerminee;
}

// The player has 33 seconds in all: 3 with nothing counted, then 30 on display. The decision is
// checked after each wait, so a move started during a second ends the countdown before the label
// changes again.
platform::Routine TraitementsPartagesModeAventure::limiteDuCoup() {
    auto& e = engine();
    co_await seconds(kAvantTempsParCoup);
    if (decisionPrise()) co_return;
    nombreTempsDeJeuParCoup_ = kSecondesParCoup;
    ecrire(e, jeu::TempsDeJeuParCoup, std::to_string(nombreTempsDeJeuParCoup_));
    while (nombreTempsDeJeuParCoup_ > 0) {
        co_await seconds(1);
        if (decisionPrise()) co_return;
        nombreTempsDeJeuParCoup_ = std::max(0, nombreTempsDeJeuParCoup_ - 1);
        ecrire(e, jeu::TempsDeJeuParCoup, std::to_string(nombreTempsDeJeuParCoup_));
    }
    auto& aventure = state<AventureState>();
    // Both flags are set before the player gives up, so that code run by that call already finds
    // the reason.
    aventure.isFinTempsAtteint = true;
    aventure.tempsEpuise = true;
    tp_.jemeCouche(Side::Humain);
}

void TraitementsPartagesModeAventure::explosion() {
    auto& e = engine();
    jouer(e, "sound8");
    GameObject* souffle = objet(e, jeu::ParticuleExplosionGriot);
    if (!souffle) return;
    souffle->setActive(true);
    // The object is reused for each blast, so scale and alpha go back to their starting values.
    // The fade lasts 1.5 seconds against 1.2 for the growth, so hiding the object at its end cuts
    // nothing short.
    souffle->transform.scale = {0.2f, 0.2f, 1};
    e.tweens().scale(*souffle, {1.6f, 1.6f, 1}, 1.2);
    if (auto* image = souffle->getComponent<platform::Image>()) {
        image->setAlpha(1);
        e.tweens().fade(*image, 0, 1.5).onComplete([souffle] { souffle->setActive(false); });
    }
}

void TraitementsPartagesModeAventure::changementPionsSurPlateau(std::string annonce) {
    auto& aventure = state<AventureState>();
    aventure.coupJoueAvantChangement = 1;
    // Raised before the routine starts and lowered near its end, so the flag covers the whole
    // swap.
    aventure.echangeEnCours = true;
    startRoutine(echange(std::move(annonce)));
}

platform::Routine TraitementsPartagesModeAventure::echange(std::string annonce) {
    auto& e = engine();
    // Taken before anything else, so that the flights count towards kAttenteEchange.
    const platform::Micros debut = e.scaledNow();
    explosion();
    montrer(e, jeu::CoupJoueAvantChangementPanel, true);
    auto& plateau = state<MatchBoard>();
    // The model changes at once. The loops below therefore read each seed under its new hole, and
    // only the pictures still have to travel.
    echangerPlateaux(plateau);
    // Each side's holes in order, the player's first: every seed object flies to its new hole.
    std::vector<GameObject*> ombres;
    for (Side side : {Side::Humain, Side::Bot})
        for (int r = 0; r < board::kRows; ++r)
            for (int c = 0; c < board::kColumns; ++c) {
                const UnTrou* trou = registry(e, side).trou({r, c});
                if (!trou) continue;
                for (GameObject* pion : plateau.seeds(side, {r, c})) {
                    if (GameObject* ombre = envoyerPion(e, *pion, *trou, kSemis)) ombres.push_back(ombre);
                    co_await seconds(kIntervalleEchange);
                }
            }
    co_await seconds(kOmbreEchange);
    for (GameObject* ombre : ombres)
        ombre->destroy();
    AffichageNombrePion(e);
    montrer(e, jeu::CoupJoueAvantChangementPanel, false);
    // Waits for what is left of the 7 seconds. With 20 seeds the flights take about 2 seconds and
    // the shadows 0.6, which leaves about 4.4; when the flights take longer than 7, the wait is
    // zero.
    co_await seconds(std::max(0.0, kAttenteEchange - platform::toSeconds(e.scaledNow() - debut)));
    state<AventureState>().echangeEnCours = false;
    // The match may have ended during the waits; then no turn is announced.
    if (!state<PartieState>().partieTerminee) tp_.AffichageQuiDoitJouer(1, kAnnonceDuTour, annonce);
}

void TraitementsPartagesModeAventure::affichageParticuleStormTrou() {
    auto& e = engine();
    auto& aventure = state<AventureState>();
    if (!aventure.orage.stormDue()) return;
    montrer(e, jeu::NuagesOrage, true);
    EngineDraw draw(e.random());
    // The drawn holes are kept in the shared state, because the clean-up needs the same list to
    // show the counts again.
    aventure.listeTrouAchacher = aventure.orage.getlisteTrouByNombre(draw);
    GameObject* orages = objet(e, jeu::Orages);
    for (board::HoleCoord h : aventure.listeTrouAchacher) {
        UnTrou* trou = state<Bot>().trou(h);
        if (!trou) continue;
        if (trou->textnbPion) trou->textnbPion->gameObject().setActive(false);
        // Without the parent object there are no clouds, but the count has already been hidden.
        if (!orages) continue;
        // The name is built from row and column, which is how detruireInstancePrefabAnimationStorm
        // finds the cloud again.
        GameObject& orage = orages->createChild(jeu::OrageTrou(h.row, h.column));
        orage.transform.position = trou->gameObject().transform.position;
        orage.transform.size = kTailleOrage;
        // Touches pass through the cloud to what lies under it.
        orage.addComponent<platform::Image>("effets/orage").raycastTarget = false;
        e.tweens().punchScale(orage, {0.3f, 0.3f, 0}, 1.5, 4, 0.5f);
    }
}

// Undoes the storm from the stored list. With no storm the list is empty, and the call only hides
// the clouds panel.
void TraitementsPartagesModeAventure::detruireInstancePrefabAnimationStorm() {
    auto& e = engine();
    auto& aventure = state<AventureState>();
    for (board::HoleCoord h : aventure.listeTrouAchacher) {
        if (UnTrou* trou = state<Bot>().trou(h); trou && trou->textnbPion)
            trou->textnbPion->gameObject().setActive(true);
        if (GameObject* orage = e.find(jeu::OrageTrou(h.row, h.column))) orage->destroy();
    }
    aventure.listeTrouAchacher.clear();
    montrer(e, jeu::NuagesOrage, false);
}

void TraitementsPartagesModeAventure::animationNbGold(int nbPieceOr, std::string_view sceneApres) {
    jouer(engine(), "sound8");
    // Stored at once: a scene left during the count loses no gold.
    const int jusqua = progress::Wallet(engine().settings()).addGold(nbPieceOr);
    // The scene name is copied into a string, because the routine goes on after the caller's view
    // may be gone.
    startRoutine(compterOr(jusqua - nbPieceOr, jusqua, std::string(sceneApres)));
}

platform::Routine TraitementsPartagesModeAventure::compterOr(int depuis, int jusqua, std::string sceneApres) {
    auto& e = engine();
    // One coin every kPasOr of game time, however many of them a frame holds.
    const platform::Micros debut = e.scaledNow();
    for (int n = depuis; n < jusqua;) {
        ecrire(e, jeu::TextGold, std::to_string(n));
        co_await seconds(kPasOr);
        // The number comes from the time elapsed, not from the passes of the loop. From 200, after
        // 0.052 seconds, 10 whole steps have gone by and the label shows 210; min keeps a long
        // frame from passing the total.
        n = std::min(jusqua, depuis + static_cast<int>(platform::toSeconds(e.scaledNow() - debut) / kPasOr));
    }
    ecrire(e, jeu::TextGold, std::to_string(jusqua));
    co_await seconds(kAvantSceneSuivante);
    // The mode is read again after the wait, so the follow-up scene loads only if the adventure is
    // still the current mode.
    if (state<MatchConfig>().isModeAventure()) chargerScene(e, sceneApres);
}

} // namespace semailles::match
