/*
 * Registers one scene builder per entry of kChallenges. When such a scene is built, the match is
 * configured for its challenge, then the ordinary match scene is laid out and the challenge labels
 * are added.
 */
#include "match/kinds/challenge_scenes.h"

#include "match/kinds/challenges.h"
#include "match/scene/jeu_names.h"
#include "match/scene/jeu_scene.h"
#include "match/scene/scene_objects.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui/text.h"

namespace semailles::match {

namespace {

void construireLabelsChallenge(platform::Scene& scene) {
    platform::GameObject& ui = scene.createObject(jeu::InterfaceChallenge);
    ui.sortOrder = 3;
    // The clock, between the level label and the computer's seeds.
    platform::GameObject& horloge = ui.createChild(jeu::HorlogeChallenge);
    label(horloge, jeu::TextMinutesChallenge, {920, 30}, {50, 40}, 32);
    platform::Text* separateur =
        label(horloge, jeu::SeparateurHorloge, {955, 30}, {20, 40}, 32).getComponent<platform::Text>();
    separateur->text.assign(1, ':');
    label(horloge, jeu::TextSecondesChallenge, {990, 30}, {50, 40}, 32);
    // The clock and the score both start hidden; the clock's three texts are hidden through their
    // parent.
    horloge.setActive(false);
    label(ui, jeu::TextScoreChallenge5, {640, 30}, {460, 32}, 24).setActive(false);
}

} // namespace

void registerChallengeScenes(platform::Engine& engine) {
    // The engine is captured by reference and must outlive the registered builders, while numero
    // is copied for use when the scene is built later.
    for (const Challenge& c : kChallenges)
        engine.registry().add(c.scene, [&engine, numero = c.numero](platform::Scene& scene) {
            // The scene is its challenge's, however it was reached.
            configurerChallenge(engine, numero);
            construireJeu(scene);
            construireLabelsChallenge(scene);
        });
}

} // namespace semailles::match
