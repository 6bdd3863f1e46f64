// The animated move: the live rules step by step, each step shown with its seed flights and waits.
#include "board/live_move.h"
#include "match/config/match_config.h"
#include "match/scene/jeu_names.h"
#include "match/seams/match_hooks.h"
#include "match/turn/partie_state.h"
#include "match/model/seed_pool.h"
#include "match/model/side_registry.h"
#include "match/turn/traitements_partages.h"
#include "match/turn/traitements_state.h"
#include "match/kinds/match_rules.h"
#include "match/model/match_board.h"
#include "match/model/un_trou.h"
#include "match/rewards/efficiency_record.h"
#include "match/rewards/quest_checks.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/image.h"

namespace semailles::match {

using board::Side;
using board::StepKind;
using platform::GameObject;
using platform::seconds;

namespace {

constexpr platform::Color kTeinteOrigine{0x31 / 255.0f, 0x83 / 255.0f, 0xC1 / 255.0f, 1};

// How long a refused move's notice replaces the turn message.
constexpr double kNoticeDuRefus = 2;

// The pace of a move, in seconds of game time; fast play skips the waits it may.
constexpr double kRelayPause = 0.1;        // before the seeds of a relay are taken up
constexpr double kSowPause = 0.4;         // after each seed sown but the last
constexpr double kLastSowPause = 0.5;  // after the last seed sown
constexpr double kSkippedHolePause = 0.9; // the last seed passed over an empty hole: the move ends (always)
constexpr double kTakePause = 0.4;         // after each captured seed
constexpr double kFrontHoleTakenPause = 0.05; // once the front hole's seeds are all taken (always)
constexpr double kLastTakePause = 0.2;    // after the last captured seed (always)

void teindre(UnTrou& hole, platform::Color color) {
    if (auto* image = hole.gameObject().getComponent<platform::Image>()) image->color = color;
}

void detruire(GameObject* ombre) {
    if (ombre) ombre->destroy();
}

} // namespace

bool TraitementsPartages::handleRequest(const MoveRequest& request) {
    auto& e = engine();
    const Refusal refusal = judge(state<MatchBoard>(), state<PartieState>().partieTerminee, moveUnderWay_, request);
    if (refusal != Refusal::None && refusal != Refusal::TooFewSeeds) return false;
    // Whatever else was asked was asked of the board before this move.
    state<MoveRequests>().clear();
    UnTrou& hole = *registry(e, request.side).trou(request.hole);
    auto& s = state<TraitementsState>();
    const MatchRules& rules = regles();
    const bool chosen = request.source == MoveSource::Touch || request.source == MoveSource::Room;
    if (chosen && rules.mesurer(request.side)) {
        if (request.side == Side::Humain) {
            calculEfficacite(e, hole);
            verificationParite(e, hole.nbPion());
        } else {
            calculEfficaciteBot(e, hole);
        }
        s.nbTour = 0;
        if (rules.undoOffert()) {
            state<Humain>().clonePlateauAvantChangement();
            state<Bot>().clonePlateauAvantChangement();
        }
    }
    rules.avantLeCoup(request.side, hole.nbPion());
    // A combo counts the captures of one move of its player.
    if (request.side == Side::Humain) {
        s.comboScoringJoueur1 = 0;
        s.comboScoringJoueur2 = 0;
    } else if (chosen && rules.mesurer(Side::Bot)) {
        s.comboScoringJoueur2 = 0;
    }
    JouerUnTour(hole, request.side);
    return true;
}

void TraitementsPartages::JouerUnTour(UnTrou& hole, Side side) {
    auto& traitements = state<TraitementsState>();
    ++traitements.nbTour;
    if (!board::isPlayable(state<MatchBoard>().half(side), hole.coord())) {
        // The notice shows on the device whose player chose the hole.
        if (const char* quiJoue = regles().labelDuRefus(side)) startRoutine(moveRefuse(quiJoue));
        return;
    }
    traitements.coupsDeLaPartie.push_back(hole.nom());
    moveUnderWay_ = true;
    // Undoing in the middle of a move would take the seeds from under it.
    if (side == Side::Humain) montrer(jeu::BoutonUndo, false);
    startRoutine(tour(hole.coord(), side));
}

platform::Routine TraitementsPartages::moveRefuse(std::string quiJoue) {
    if (auto sounds = state<MatchHooks>().sounds) sounds->play("sonImpossible");
    ecrire(jeu::NotificationErreur, cle("game.text.notificationerreur"));
    montrer(jeu::NotificationErreur, true);
    montrer(quiJoue, false);
    co_await seconds(kNoticeDuRefus);
    montrer(jeu::NotificationErreur, false);
    montrer(quiJoue, true);
}

platform::Routine TraitementsPartages::teinte(UnTrou* hole, double secondes) {
    teindre(*hole, kTeinteOrigine);
    co_await seconds(secondes);
    teindre(*hole, regles().couleurAuRepos(hole->side(), hole->coord()));
}

void TraitementsPartages::commencerTour(UnTrou& origine, Side side) {
    state<TraitementsState>().leJoueurAprisUneDecision = true;
    if (!isAccelerationEnabled_) startRoutine(teinte(&origine, 1.5));
    registry(engine(), side).desactiverColliders();
}

// Each step of the rules is applied to the board model, which the holes show; the step's seed flies.
platform::Routine TraitementsPartages::tour(board::HoleCoord origin, Side side) {
    auto& e = engine();
    auto& plateau = state<MatchBoard>();
    SideRegistry& mover = registry(e, side);
    board::LiveMove move(plateau.half(side), plateau.half(board::other(side)), state<MatchConfig>().modeChoisi);
    move.start(origin);

    int frontTaken = 0;
    int frontSeeds = 0;
    bool fini = false;
    while (!fini) {
        const board::Step step = move.next();
        if (step.kind == StepKind::Relay) co_await seconds(kRelayPause);
        GameObject* seed = plateau.apply(side, move, step);
        switch (step.kind) {
        case StepKind::Pick:
            commencerTour(*mover.trou(step.from), side);
            break;
        case StepKind::Relay:
            ++state<TraitementsState>().nbTour;
            commencerTour(*mover.trou(step.from), side);
            break;
        case StepKind::Sow: {
            GameObject* ombre = seed ? envoyerPion(e, *seed, *mover.trou(step.to), kSemis) : nullptr;
            regles().apresSemis(side, step);
            if (!step.last) {
                if (!isAccelerationEnabled_) co_await seconds(kSowPause);
            } else if (!step.skipped) {
                if (!isAccelerationEnabled_) co_await seconds(kLastSowPause);
            } else {
                co_await seconds(kSkippedHolePause);
            }
            detruire(ombre);
            break;
        }
        case StepKind::Capture:
            frontTaken = 0;
            frontSeeds = step.frontSeeds;
            effetsCapture(side, step.seeds, step.front.column);
            break;
        case StepKind::Take: {
            GameObject* ombre = seed ? envoyerPion(e, *seed, *mover.trou(step.to), kCapture) : nullptr;
            if (!isAccelerationEnabled_) co_await seconds(kTakePause);
            detruire(ombre);
            if (!step.fromBack && ++frontTaken == frontSeeds) co_await seconds(kFrontHoleTakenPause);
            if (step.last) {
                AffichageNombrePion(e);
                co_await seconds(kLastTakePause);
                if (regles().arreterApresCapture(plateau)) fini = true;
            }
            break;
        }
        case StepKind::End:
            fini = true;
            break;
        }
    }
    jemeCouche(side);
}

} // namespace semailles::match
