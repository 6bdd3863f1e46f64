/*
 * Runs the mode menu's guided tour as a numbered sequence of steps driven by taps. A tap either
 * starts a text, whose end enables the next control and advances the counter, or closes the bubble
 * and advances the counter at once. Taps are ignored while a text is pending, so a step cannot be
 * skipped or started twice during it. The last step sets up the tutorial match and loads its
 * scene.
 */
#include "frontend/challenges/gestion_text_tuto_menu.h"

#include "frontend/lang/lang.h"
#include "frontend/menus/scene_names.h"
#include "frontend/scenes/scene_loading.h"
#include "match/config/match_config.h"
#include "match/kinds/texte_tutoriel.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/tween.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"

namespace semailles::frontend {

namespace {

void montrer(platform::GameObject* o, bool visible) {
    if (o) o->setActive(visible);
}

} // namespace

void GestionTextTutoPart1::start() {
    indiceTexte = 0;
    if (textTapToContinue) textTapToContinue->text = Lang::Get(engine(), "game.taptocontinue");
    startRoutine(afficherApres(0, "game.part1text", nullptr));
}

// Enabling a control also brings the arrow to it; disabling one leaves the arrow alone. The arrow
// sits 62 units lower in y than the control: one at (400, 300) puts it at (400, 238).
void GestionTextTutoPart1::activer(platform::GameObject* bouton, bool actif) {
    if (!bouton) return;
    if (auto* button = bouton->getComponent<platform::Button>()) button->interactable = actif;
    if (actif && fleche) {
        // A punch still running would put the arrow back where it started.
        engine().tweens().killTarget(*fleche);
        const platform::Vec2 at = bouton->worldPosition();
        fleche->transform.position = {at.x, at.y - 62, 0};
        animerFleche();
    }
}

platform::Routine GestionTextTutoPart1::afficherApres(double attente, const char* key,
                                                      platform::GameObject* bouton) {
    lecture_ = true;
    montrer(btnSuite, false);
    // The arrow only ever points at a control that can be touched: it comes back with the next one enabled.
    montrer(fleche, false);
    // Without a delay the bubble is left as it is, which suits a text that follows another in a
    // bubble still open.
    if (attente > 0) {
        co_await platform::seconds(attente);
        montrer(bubble2, true);
    }
    co_await match::afficherTexteTutoriel(textComp, btnSuite, Lang::Get(engine(), key), [this, bouton] {
        // Runs once the text has been read. The lock is released last, when the control is ready
        // and the counter already names the next step.
        activer(bouton, true);
        ++indiceTexte;
        lecture_ = false;
    });
}

void GestionTextTutoPart1::gestionBoutonTexteTuto() {
    if (lecture_) return;
    if (textComp) textComp->text.clear();
    // The counter moves here for steps 1, 3, 5, 8, 11 and 12, and at the end of the text for the
    // others. For example, a tap at 4 starts "game.part3text", reading it gives 5, and the tap
    // that closes the bubble gives 6. Step 0, the opening text, has no case of its own.
    switch (indiceTexte) {
    case 1:
        activer(btnOffline, true);
        activer(btnAleatoire, false);
        activer(btnWithFriend, false);
        montrer(fleche, true);
        montrer(bubble2, false);
        montrer(panelStrategieEtAutres, true);
        ++indiceTexte;
        break;
    case 2:
        // The offline button is disabled while its text is read, then enabled again by the
        // routine.
        activer(btnOnline, false);
        activer(btnOffline, false);
        startRoutine(afficherApres(tempsAttente, "game.part2text", btnOffline));
        break;
    case 3:
    case 5:
    case 8:
    case 11:
        // The control the text asked for was enabled with it.
        montrer(bubble2, false);
        ++indiceTexte;
        break;
    case 4:
        activer(btnOffline, false);
        activer(btnSeul, false);
        activer(btnAdeux, false);
        // The text asks for "1 player": the button is there to touch once it is read.
        startRoutine(afficherApres(tempsAttente, "game.part3text", btnSeul));
        break;
    case 6:
        montrer(bubble2, false);
        // "1 player" is chosen: it no longer moves the tour on.
        for (auto* b : {btnSeul, btnStratDeBase, btnStratN1, btnStratN2, btnStratPerso})
            activer(b, false);
        startRoutine(afficherApres(tempsAttente, "game.part4text", nullptr));
        break;
    case 7:
        startRoutine(afficherApres(0, "game.part5text", btnStratDeBase));
        break;
    case 9:
        // Of the two modes, only the one passed at step 10 is enabled again, so the tour can end
        // on no other.
        for (auto* b : {btnStratDeBase, btnModeAvion, btnModeNdiriNdaMo})
            activer(b, false);
        startRoutine(afficherApres(tempsAttente, "game.part6text", nullptr));
        break;
    case 10:
        startRoutine(afficherApres(0, "game.part7text", btnModeNdiriNdaMo));
        break;
    case 12: {
        // The mode and match are written to the shared state before the load, so the next scene
        // can find them there.
        auto& config = engine().state<match::MatchConfig>();
        config.modeChoisi = board::Mode::NdiriNaMo;
        config.match = match::MatchSpec::tutorial();
        desasactiverAnimation();
        // Moves to 13, which no case handles, so further taps start nothing more.
        ++indiceTexte;
        loadScene(engine(), kSceneTutorielPart2);
        break;
    }
    default:
        break;
    }
}

void GestionTextTutoPart1::animerFleche() {
    if (!fleche) return;
    // Needed because the arrow is hidden whenever a text starts.
    fleche->setActive(true);
    engine().tweens().punchPosition(*fleche, {0, 12, 0}, 5, 3, 1);
}

void GestionTextTutoPart1::desasactiverAnimation() {
    montrer(animationFumee, false);
}

} // namespace semailles::frontend
