#pragma once

#include <functional>
#include <string>

namespace semailles::platform {
class Engine;
class GameObject;
class Scene;
} // namespace semailles::platform

namespace semailles::match {

inline constexpr const char* kSceneJeu = "Jeu";

// Registers the classic match scene "Jeu".
void registerJeuScene(platform::Engine& engine);
class TraitementsPartages;
// The whole match scene: what "Jeu" holds, and what the scenes of the other kinds of match start from. Returns
// its turn engine.
TraitementsPartages& construireJeu(platform::Scene& scene);

// The parts of the scene: the board with its holes, labels, seeds, stars and touch targets; the labels,
// buttons and panels around it. Sprites: "plateaux/<skin>", "ui/hole", "ui/seed", "ui/shadow", "ui/star",
// "ui/gauge", "ui/gold", "ui/panel", "ui/button", "ui/undo", "ui/pause", and "plateaux/vide" for the online
// waiting screen; an empty sprite is a plain rectangle (touch targets, dimmed covers). The 64 seed objects are
// "Pion0".."Pion63" unless `nomPion` names them by their index.
void construirePlateau(platform::Scene& scene, const std::function<std::string(int)>& nomPion = {});
class TraitementsPartages;
class GestionnairePartie;
class GestionBoutons;
void construireInterface(platform::Scene& scene, TraitementsPartages& tp, GestionnairePartie& gp,
                         GestionBoutons& boutons);

} // namespace semailles::match
