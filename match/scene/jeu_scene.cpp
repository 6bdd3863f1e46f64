/*
 * Assembles the match scene in dependency order: the board, then the components that run the
 * match, then the interface whose buttons call them. The same builder is registered with the
 * engine under the scene's name.
 */
#include "match/scene/jeu_names.h"
#include "match/scene/jeu_scene.h"

#include "match/scene/gestion_boutons.h"
#include "match/turn/gestionnaire_partie.h"
#include "match/turn/traitements_partages.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace semailles::match {

TraitementsPartages& construireJeu(platform::Scene& scene) {
    construirePlateau(scene);
    // The turn engine is created before the match manager starts, which lays out the board.
    platform::GameObject& gestion = scene.createObject(jeu::Gestionnaires);
    auto& tp = gestion.addComponent<TraitementsPartages>();
    auto& gp = gestion.addComponent<GestionnairePartie>(tp);
    auto& boutons = gestion.addComponent<GestionBoutons>();
    // Comes last because the button handlers keep references to these three components.
    construireInterface(scene, tp, gp, boutons);
    return tp;
}

void registerJeuScene(platform::Engine& engine) { engine.registry().add(kSceneJeu, construireJeu); }

} // namespace semailles::match
