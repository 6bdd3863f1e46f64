/*
 * Moves seed objects between the pool and the board, and animates them. Laying out a hole writes
 * its count, takes unplaced seeds from the front of the pool and flies each one to a random point
 * of the hole by way of a shared marker. Emptying the board returns the seeds to the back of the
 * pool with their placed flag cleared, which the next layout relies on.
 */
#include "match/model/seed_pool.h"

#include "match/model/match_board.h"
#include "match/model/side_registry.h"
#include "match/model/un_pion.h"
#include "match/model/un_trou.h"
#include "match/scene/jeu_names.h"
#include "match/scene/scene_lookup.h"
#include "match/seams/match_hooks.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/image.h"

namespace semailles::match {

using platform::GameObject;
using platform::Vec3;

namespace {

Vec3 milieu(Vec3 a, Vec3 b) { return lerp(a, b, 0.5f); }

} // namespace

GameObject* AnimationPion(platform::Engine& engine, GameObject& seed, GameObject& marker, const SeedFlight& flight) {
    const Vec3 from = seed.transform.position;
    const Vec3 to = marker.transform.position;
    Vec3 pivot = milieu(from, to);
    // The pivot bends the path to one side. Between y 10 and y 20 the midpoint is 15, so the seed
    // passes through 14 on the bot's turn and 16 otherwise, including before a first mover is set.
    pivot.y += engine.state<MatchBoard>().isToMove(board::Side::Bot) ? -1.0f : 1.0f;
    // Ends what the seed was still doing; it has to precede the new path and the sound timer,
    // which are tweens of the same seed.
    engine.tweens().killTarget(seed);
    engine.tweens().movePath(seed, {pivot, to}, flight.vol);

    if (auto sounds = engine.state<MatchHooks>().sounds) {
        // The sound belongs to its seed object: a seed destroyed in flight stays silent.
        engine.tweens().value(seed, 0, 1, flight.son, [](float) {}).onComplete([sounds] { sounds->play("sonpion"); });
    }

    GameObject* parent = seed.parent();
    GameObject& ombre = parent ? parent->createChild("ombre") : engine.createObject("ombre");
    ombre.transform.position = from;
    ombre.transform.size = {24, 12};
    ombre.addComponent<platform::Image>("ui/shadow").raycastTarget = false;
    // The shadow takes the plain midpoint, not the pivot, so it runs straight while the seed
    // curves.
    engine.tweens().movePath(ombre, {milieu(from, to), to}, flight.ombre);
    return &ombre;
}

GameObject* envoyerPion(platform::Engine& engine, GameObject& seed, const UnTrou& hole, const SeedFlight& flight) {
    GameObject* marker = objet(engine, jeu::PositionPionDeplacement);
    if (!marker) return nullptr;
    // The flight copies this position as it starts, so the one marker can be moved on for the next
    // seed at once.
    marker->transform.position = hole.getRandomPointForPawn(engine.random());
    return AnimationPion(engine, seed, *marker, flight);
}

void initialiserPionDansTrou(platform::Engine& engine, board::Side side, board::HoleCoord hole, int count) {
    auto& plateau = engine.state<MatchBoard>();
    // The count is set before the view and the pool are looked at, so it holds even if no seed can
    // be drawn.
    plateau.set(side, hole, count);
    const UnTrou* vue = registry(engine, side).trou(hole);
    if (!vue) return;
    auto& pool = engine.state<SeedPool>().listePionsStatic;
    for (int i = 0; i < count; ++i) {
        GameObject* seed = nullptr;
        // A candidate already placed, or without a UnPion, is dropped from the pool and the next
        // one tried.
        while (!pool.empty() && !seed) {
            GameObject* candidate = pool.front();
            pool.pop_front();
            auto* pion = candidate->getComponent<UnPion>();
            if (pion && !pion->isInitialiser) seed = candidate;
        }
        // With a count of 5 and 3 usable seeds, the hole reads 5 and holds 3 objects.
        if (!seed) return;
        plateau.seeds(side, hole).push_back(seed);
        if (GameObject* ombre = envoyerPion(engine, *seed, *vue, kPlacement)) ombre->destroy();
        seed->getComponent<UnPion>()->isInitialiser = true;
    }
}

void r_initialiserListePion(platform::Engine& engine) {
    auto& pool = engine.state<SeedPool>().listePionsStatic;
    for (GameObject* seed : engine.state<MatchBoard>().takeAllSeeds()) {
        // Without this reset the next layout would pass over the seed and drop it from the pool.
        if (auto* pion = seed->getComponent<UnPion>()) pion->isInitialiser = false;
        pool.push_back(seed);
    }
}

void AffichageNombrePion(platform::Engine& engine) {
    const auto& plateau = engine.state<MatchBoard>();
    const int bot = plateau.total(board::Side::Bot);
    const int humain = plateau.total(board::Side::Humain);
    ecrire(engine, jeu::NbPionHautIaText, labelNombre(bot));
    ecrire(engine, jeu::NbPionBasIaText, labelNombre(bot));
    ecrire(engine, jeu::NbPionHumainText, labelNombre(humain));
}

} // namespace semailles::match
