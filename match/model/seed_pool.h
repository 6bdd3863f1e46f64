#pragma once

#include "board/hole.h"
#include "board/side.h"

#include <deque>

namespace semailles::platform {
class Engine;
class GameObject;
} // namespace semailles::platform

namespace semailles::match {

class UnTrou;

// Process-wide: every seed object of the scene not lying in a hole, in order.
struct SeedPool {
    std::deque<platform::GameObject*> listePionsStatic;
};

// How a seed moves: flight time, sound delay and shadow time, in seconds.
struct SeedFlight {
    double vol;
    double son;
    double ombre;
};
inline constexpr SeedFlight kSemis{0.08, 0.08, 0.6};      // sown
inline constexpr SeedFlight kCapture{0.1, 0.1, 0.6};      // captured
inline constexpr SeedFlight kPlacement{3.0, 0.7, 1.0};    // laid out by a layout or undo

// Flies a seed to the marker "PositionPionDeplacement" through a pivot beside the midpoint, plays its
// sound after its delay and sends a shadow along; returns the shadow, which the caller destroys on landing.
platform::GameObject* AnimationPion(platform::Engine& engine, platform::GameObject& seed,
                                    platform::GameObject& marker, const SeedFlight& flight);

// Moves the marker to a random point of the hole and flies it there; the board model has already put it
// in that hole.
platform::GameObject* envoyerPion(platform::Engine& engine, platform::GameObject& seed, const UnTrou& hole,
                                  const SeedFlight& flight);

// Lays count seeds into an empty hole of the board model: its count, and seeds from the pool flown there with
// the placement flight (fewer objects when the pool runs out).
void initialiserPionDansTrou(platform::Engine& engine, board::Side side, board::HoleCoord hole, int count);

// Empties the board: every seed back to the pool ("bot" holes first, then "humain"), every count 0.
void r_initialiserListePion(platform::Engine& engine);

// Writes both side totals into their labels.
void AffichageNombrePion(platform::Engine& engine);

} // namespace semailles::match
