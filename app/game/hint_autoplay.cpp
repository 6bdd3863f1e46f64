#include "app/game/hint_autoplay.h"

#include "app/game/human_turn.h"
#include "app/game/script/lookahead.h"
#include "board/hole_names.h"
#include "match/config/match_config.h"
#include "match/kinds/aventure_state.h"
#include "match/kinds/challenges.h"
#include "match/kinds/mode_challenge.h"
#include "match/turn/traitements_state.h"
#include "match/model/side_registry.h"
#include "match/scene/boss_scenes.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "progress/settings_keys.h"

namespace semailles::app {

using namespace platform;

bool HintAutoplay::inMatch() const {
    // The sides' registries point into the match scene: read them only while it is loaded.
    return match::estSceneDeMatch(engine().activeScene().name());
}

Micros HintAutoplay::updateDue() const {
    if (!inMatch()) return kNever;
    // Due when it would touch or forget the touch the game has taken; a touch not taken after a second
    // was lost with the scene that was left (a replay reloads the match), so it touches again.
    if (!touched_) return humanMayTouch(engine()) ? engine().realNow() : kNever;
    return humanMayTouch(engine()) ? touchedAt_ + kTouchLost : engine().realNow();
}

// The board swap the boss can still make in this match, as the story's rules allow it.
BoardSwap HintAutoplay::swapStillArmed() const {
    const auto& config = engine().state<match::MatchConfig>();
    const auto& aventure = engine().state<match::AventureState>();
    if (!config.isModeAventure() || aventure.coupJoueAvantChangement != 0 || aventure.isHumainDejaMene)
        return {};
    const bool griotSwaps = config.planChoisi == board::Plan::Griot &&
                            engine().settings().getInt(progress::keys::LoukouzaWins) < match::kEchangeLoukouzaWins;
    return {griotSwaps || config.planChoisi == board::Plan::BigBoss};
}

board::HoleCoord HintAutoplay::chosenMove() {
    if (depth == kHintsDepth) return hintedHumanMove(engine());
    const auto& config = engine().state<match::MatchConfig>();
    // Against the General the stores decide the game, as his own model of it says.
    const board::Model model = config.isModeAventure() && config.planChoisi == board::Plan::General
                                   ? board::Model::IAduGeneral
                                   : board::Model::IAnormale;
    const auto humain = engine().state<match::Humain>().getClone(), bot = engine().state<match::Bot>().getClone();
    const bool bleu = playerSide(engine()) == board::Side::Bot;
    return lookaheadMove(bleu ? bot : humain, bleu ? humain : bot, config.modeChoisi, model, swapStillArmed(), depth,
                         challengeRule());
}

// What the challenge on screen asks of the player, as its rule counts it.
ChallengeRule HintAutoplay::challengeRule() const {
    const auto& config = engine().state<match::MatchConfig>();
    switch (config.isModeChallenge() ? config.match.challenge : 0) {
    case 2: return {Goal::EvenHolesOnly};
    case 3: return {Goal::OddHolesOnly};
    case 4: return {Goal::FirstStuck};
    case 5:
        return {Goal::Score, engine().state<match::TraitementsState>().scoreRougePartie,
                engine().state<match::ChallengeState>().comboScoringJoueur1};
    case 6: return {Goal::EmptyTheComputer};
    default: return {};
    }
}

void HintAutoplay::update() {
    if (!inMatch()) return;
    const bool mayTouch = humanMayTouch(engine());
    if (!mayTouch) touched_ = false;
    if (!mayTouch || (touched_ && engine().realNow() < touchedAt_ + kTouchLost)) return;
    const GameObject* target = engine().find(board::holeName(playerSide(engine()), chosenMove()) + "V");
    if (!target) return;
    const Vec2 at = target->worldPosition();
    engine().input().queueTouch({0, TouchPhase::Began, at, 1});
    engine().input().queueTouch({0, TouchPhase::Ended, at, 1});
    touched_ = true;
    touchedAt_ = engine().realNow();
}

namespace {
constexpr const char* kAutoplayObject = "HintAutoplay";
}

void startHintAutoplay(Engine& engine) {
    GameObject& root = engine.createObject(kAutoplayObject);
    engine.dontDestroyOnLoad(root);
    root.addComponent<HintAutoplay>();
}

void setHintAutoplay(Engine& engine, bool on, int depth) {
    GameObject* root = engine.findIncludingInactive(kAutoplayObject);
    if (!root) {
        if (!on) return;
        startHintAutoplay(engine);
        root = engine.findIncludingInactive(kAutoplayObject);
    }
    root->setActive(on);
    root->getComponent<HintAutoplay>()->depth = depth;
}

} // namespace semailles::app
