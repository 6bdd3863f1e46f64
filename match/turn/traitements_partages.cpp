/*
 * Brings the turn engine up, feeds it with move requests and chooses the rules it follows. awake
 * rebuilds the state shared through the engine before a turn can run, update hands waiting
 * requests to handleRequest, and regles maps the configured kind of match to one of the rules
 * objects owned by this component. The short helpers pass this component's engine to the scene and
 * text lookups.
 */
#include "match/scene/jeu_names.h"
#include "match/turn/traitements_partages.h"

#include "match/config/match_config.h"
#include "match/seams/match_hooks.h"
#include "match/turn/partie_state.h"
#include "match/scene/scene_lookup.h"
#include "match/model/seed_pool.h"
#include "match/model/side_registry.h"
#include "match/seams/text_lookup.h"
#include "match/turn/traitements_state.h"
#include "match/model/un_pion.h"
#include "match/model/un_trou.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/text.h"
#include "progress/settings_keys.h"
#include "progress/wallet.h"

namespace semailles::match {

namespace keys = progress::keys;

void TraitementsPartages::awake() {
    auto& e = engine();
    if (auto screen = e.state<MatchHooks>().screen) screen->garderEcranAllume();
    // The board is replaced first and the view attached afterwards, so that the view belongs to
    // the new board.
    e.state<MatchBoard>() = {};
    labels_.bind(e);
    e.state<MatchBoard>().attachView(&labels_);
    e.state<MoveRequests>().clear();
    initialiserRegistres(e);
    e.state<TraitementsState>() = {};
    e.settings().setInt(keys::scoreRougePartie, 0);

    auto& pool = e.state<SeedPool>().listePionsStatic;
    // The pool holds bare pointers to scene objects, so earlier entries are dropped before the
    // seeds of this scene are listed.
    pool.clear();
    for (UnPion* pion : e.findComponents<UnPion>(true)) {
        pion->isInitialiser = false;
        pool.push_back(&pion->gameObject());
    }

    ecrire(jeu::TextResume, cle("game.resume"));
    ecrire(jeu::TextRestartBouton, cle("game.restart"));
    ecrire(jeu::TextExitBouton, cle("game.exit"));
    ecrire(jeu::TextOuiRestart, cle("game.yes"));
    ecrire(jeu::TextOuiExit, cle("game.yes"));
    ecrire(jeu::TextNonRestart, cle("game.non"));
    ecrire(jeu::TextNonExit, cle("game.non"));
    ecrire(jeu::TextQuiJoueHumain, "");
    ecrire(jeu::TextQuiJoueIa, "");

    const std::string pseudo = e.settings().getString(keys::pseudoJoueurFromGoogle);
    ecrire(jeu::TextHumain, pseudo.empty() ? cle("game.player1") : pseudo);
}

void TraitementsPartages::start() {
    auto& e = engine();
    e.state<TraitementsState>().nbTour = 0;
    ecrire(jeu::TextGold, std::to_string(progress::Wallet(e.settings()).gold()));
}

// Takes requests until handleRequest returns true, so at most one is played or refused per update.
// With three waiting and the first dropped, the second is handled and the third stays queued for
// the next update.
void TraitementsPartages::update() {
    auto& e = engine();
    // Only the Began phase counts, so a finger held down after the second tap does not toggle fast
    // play again.
    if (e.settings().hasKey(keys::tempsAcceleration) && regles().accelerationPermise())
        for (const auto& touch : e.input().touches())
            if (touch.phase == platform::TouchPhase::Began && touch.tapCount == 2) enabledDesabledAcceleration();
    // Requests dropped quietly do not hold up the next one.
    while (auto request = state<MoveRequests>().take())
        if (handleRequest(*request)) break;
}

platform::Micros TraitementsPartages::updateDue() const {
    return state<MoveRequests>().empty() ? platform::kNever : engine().realNow();
}

// The board lives in the engine's state and outlasts this component, whose member labels_ it
// points to. Without the detach that pointer would dangle.
void TraitementsPartages::onDestroy() { state<MatchBoard>().attachView(nullptr); }

// Takes the side that has just moved, not the one to move next: Humain gives the turn to Bot.
void TraitementsPartages::changerEtat(board::Side side) { state<MatchBoard>().setToMove(board::other(side)); }

platform::GameObject* TraitementsPartages::objet(std::string_view nom) const { return match::objet(engine(), nom); }

void TraitementsPartages::ecrire(std::string_view nom, const std::string& valeur) const {
    match::ecrire(engine(), nom, valeur);
}

void TraitementsPartages::montrer(std::string_view nom, bool visible) const { match::montrer(engine(), nom, visible); }

std::string TraitementsPartages::cle(std::string_view key) const { return engine().state<MatchTexts>().get(key); }

// Chosen anew at each call, so a changed match.kind takes effect at once. The reference points to
// a member and is valid only as long as this component.
const MatchRules& TraitementsPartages::regles() const {
    const MatchSpec& match = engine().state<MatchConfig>().match;
    using Kind = MatchSpec::Kind;
    switch (match.kind) {
    case Kind::Classic: return contreOrdinateur_;
    case Kind::TwoPlayers: return deuxJoueurs_;
    case Kind::Tutorial: return tutoriel_;
    case Kind::Challenge: return challenge_;
    case Kind::MapComputer: return carte_;
    case Kind::Master: return master_;
    case Kind::OnlineRandom:
    case Kind::OnlineFriend:
    case Kind::MapAttack:
    case Kind::MapDefence: return enLigne_;
    case Kind::Watching: return spectateur_;
    case Kind::Boss:
        // The bosses share one class and differ by their plan, which is compared with the match's
        // boss.
        for (const PartieBoss* boss : {&general_, &griot_, &marchand_, &bigBoss_})
            if (boss->boss().plan == match.boss) return *boss;
        break;
    }
    // A boss with no rules of its own was never put in the story's table.
    engine().log().error("no rules for the boss of layout " + std::to_string(static_cast<int>(match.boss)));
    // Callers use the result unchecked, so the match goes on under the classic rules after the
    // error is logged.
    return contreOrdinateur_;
}

} // namespace semailles::match
