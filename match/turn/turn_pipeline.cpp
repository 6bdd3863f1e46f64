// The animated move: the live rules step by step, each step shown with its seed flights and waits.
#include "board/live_move.h"
#include "match/config/attaque_reseau.h"
#include "match/config/match_config.h"
#include "match/seams/match_hooks.h"
#include "match/seams/online_match.h"
#include "match/turn/partie_state.h"
#include "match/model/seed_pool.h"
#include "match/model/side_registry.h"
#include "match/turn/traitements_partages.h"
#include "match/turn/traitements_state.h"
#include "match/model/un_trou.h"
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

void teindre(UnTrou& hole, platform::Color color) {
    if (auto* image = hole.gameObject().getComponent<platform::Image>()) image->color = color;
}

// Moves the first seed of `from` into `to`; the shadow it returns is destroyed by the caller on landing.
GameObject* deplacerPion(platform::Engine& engine, UnTrou& from, UnTrou& to, const SeedFlight& flight) {
    GameObject* seed = from.RemoveFirst();
    return seed ? envoyerPion(engine, *seed, to, flight) : nullptr;
}

void detruire(GameObject* ombre) {
    if (ombre) ombre->destroy();
}

} // namespace

void TraitementsPartages::JouerUnTour(UnTrou& hole, Side side) {
    auto& traitements = state<TraitementsState>();
    appliquerAttaqueEnReseau(engine());
    ++traitements.nbTour;
    if (hole.nbPion < 2) {
        state<PartieState>().isok = "ok";
        state<TrouTouche>().GoTrouDetecteApresClick = nullptr;
        // The notice shows on the device whose player chose the hole.
        const bool rouge = state<OnlineState>().isRouge;
        if (!state<MatchConfig>().isOnline || (rouge && side == Side::Humain))
            startRoutine(moveRefuse("TextQuiJoueHumain"));
        else if (!rouge && side == Side::Bot)
            startRoutine(moveRefuse("TextQuiJoueIa"));
        return;
    }
    traitements.coupsDeLaPartie.push_back(hole.nom());
    // Undoing in the middle of a move would take the seeds from under it.
    if (side == Side::Humain) montrer("BoutonUndo", false);
    startRoutine(tour(&hole, side));
}

platform::Routine TraitementsPartages::moveRefuse(std::string quiJoue) {
    if (auto sounds = state<MatchHooks>().sounds) sounds->play("sonImpossible");
    ecrire("NotificationErreur", cle("game.text.notificationerreur"));
    montrer("NotificationErreur", true);
    montrer(quiJoue, false);
    co_await seconds(2);
    montrer("NotificationErreur", false);
    montrer(quiJoue, true);
}

platform::Routine TraitementsPartages::teinte(UnTrou* hole, double secondes) {
    teindre(*hole, kTeinteOrigine);
    co_await seconds(secondes);
    teindre(*hole, platform::Color::white());
}

void TraitementsPartages::commencerTour(UnTrou& origine, Side side) {
    state<TraitementsState>().leJoueurAprisUneDecision = true;
    origine.setNbEtLabel(0);
    if (!isAccelerationEnabled_) startRoutine(teinte(&origine, 1.5));
    registry(engine(), side).desactiverColliders();
}

platform::Routine TraitementsPartages::tour(UnTrou* origine, Side side) {
    auto& e = engine();
    SideRegistry& mover = registry(e, side);
    SideRegistry& opponent = registry(e, board::other(side));
    board::LiveMove move(mover.getClone(), opponent.getClone(), state<MatchConfig>().modeChoisi);
    move.start(origine->coord());

    int frontTaken = 0;
    int frontSeeds = 0;
    bool fini = false;
    while (!fini) {
        const board::Step step = move.next();
        switch (step.kind) {
        case StepKind::Pick:
            commencerTour(*origine, side);
            break;
        case StepKind::Relay:
            co_await seconds(0.1);
            ++state<TraitementsState>().nbTour;
            origine = mover.trou(step.from);
            commencerTour(*origine, side);
            break;
        case StepKind::Sow: {
            UnTrou& to = *mover.trou(step.to);
            to.setNbEtLabel(to.nbPion + 1);
            GameObject* ombre = deplacerPion(e, *origine, to, kSemis);
            if (!step.last) {
                if (!isAccelerationEnabled_) co_await seconds(0.4);
            } else if (!step.skipped) {
                if (!isAccelerationEnabled_) co_await seconds(0.5);
                state<TrouTouche>().GoTrouDetecteApresClick = nullptr;
            } else {
                co_await seconds(0.9);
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
            UnTrou& from = *opponent.trou(step.from);
            UnTrou& to = *mover.trou(step.to);
            from.setNbEtLabel(from.nbPion - 1);
            GameObject* ombre = deplacerPion(e, from, to, kCapture);
            to.setNbEtLabel(to.nbPion + 1);
            if (!isAccelerationEnabled_) co_await seconds(0.4);
            detruire(ombre);
            if (!step.fromBack && ++frontTaken == frontSeeds) co_await seconds(0.05);
            if (step.last) {
                AffichageNombrePion(e);
                co_await seconds(0.2);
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
