/*
 * Shows three tutorial texts in turn, then loads the guided tour. The routine behind each text
 * raises indiceTexte through its callback, and the next press picks what follows from that count:
 * 1 gives the second text, 2 the third, and 3 the scene change.
 */
#include "frontend/challenges/gestion_texte_scene_tuto_debut.h"

#include "frontend/lang/lang.h"
#include "frontend/menus/scene_names.h"
#include "frontend/scenes/scene_loading.h"
#include "match/kinds/texte_tutoriel.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/text.h"

namespace semailles::frontend {

void GestionTexteSceneTutoDebut::start() {
    indiceTexte = 0;
    if (textTapToContinue) textTapToContinue->text = Lang::Get(engine(), "game.taptocontinue");
    afficher("game.tutotexte1");
}

void GestionTexteSceneTutoDebut::afficher(const char* key) {
    startRoutine(match::afficherTexteTutoriel(textComp, btnSuite, Lang::Get(engine(), key),
                                              [this] { ++indiceTexte; }));
}

void GestionTexteSceneTutoDebut::gestionBoutonTexteTuto() {
    if (textComp) textComp->text.clear();
    switch (indiceTexte) {
    case 1:
        afficher("game.tutotexte2");
        break;
    case 2:
        afficher("game.tutotexte3");
        break;
    case 3:
        desasactiverAnimation();
        // Step 4 has no case, so a further press does not load the scene again.
        ++indiceTexte;
        loadScene(engine(), kSceneTutorielPart1);
        break;
    default:
        break;
    }
}

void GestionTexteSceneTutoDebut::desasactiverAnimation() {
    if (animationFumee) animationFumee->setActive(false);
}

} // namespace semailles::frontend
