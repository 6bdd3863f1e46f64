#pragma once

namespace semailles::platform {
class Scene;
}

namespace semailles::match {

// What only the networked match draws in the scene "Jeu", all hidden until it shows them: a move-timer
// bar beside each side's name (red below, blue above), and the panel with the two players' profile cards
// that shows once the opponent has arrived.
void construireObjetsEnLigne(platform::Scene& scene);

} // namespace semailles::match
