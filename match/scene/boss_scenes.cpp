/*
 * Builds the boss matches and tells match scenes from the others by name. Registration stores one
 * builder per boss; when it runs, it lays the board, adds the managers to a single object, then
 * the interface wired to those managers, and last the boss's effects. The effects are created
 * hidden, ready to be shown by name during play. The builders share the engine and the boss
 * descriptions, which must outlive the registry entries.
 */
#include "match/scene/boss_scenes.h"

#include "match/kinds/boss.h"
#include "match/kinds/challenges.h"
#include "match/kinds/tutoriel_scene.h"
#include "match/kinds/traitements_partages_mode_aventure.h"
#include "match/scene/gestion_boutons.h"
#include "match/scene/jeu_names.h"
#include "match/scene/jeu_scene.h"
#include "match/scene/scene_objects.h"
#include "match/seams/text_lookup.h"
#include "match/turn/gestionnaire_partie.h"
#include "match/turn/traitements_partages.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

namespace semailles::match {

using platform::GameObject;

namespace {

// The first 32 seed objects lie on the player's side at the start, the others on the boss's.
constexpr int kPionsParCote = 32;

// Turns a seed index from 0 into a name numbered from 1 on its side: 0 gives "PH1", 31 "PH32", 32
// "PB1" and 63 "PB32".
std::string nomPionHistoire(int i) {
    return i < kPionsParCote ? jeu::PionHumain(i + 1) : jeu::PionBot(i - kPionsParCote + 1);
}

GameObject& decor(GameObject& parent, std::string nom, platform::Vec2 at, platform::Vec2 size,
                  std::string sprite) {
    GameObject& o = image(parent, std::move(nom), at, size, std::move(sprite));
    // Pictures shown over the board must let touches through to what lies below.
    o.getComponent<platform::Image>()->raycastTarget = false;
    o.setActive(false);
    return o;
}

void construireEffets(platform::Scene& scene, const Boss& boss, const MatchTexts& textes) {
    // Over the seeds, under the panels; never in the way of a touch.
    GameObject& orages = scene.createObject(jeu::Orages);
    orages.sortOrder = 2;
    decor(orages, jeu::NuagesOrage, {640, 210}, {1160, 300}, "effets/nuages");

    // The root's name gets a suffix so that it differs from the panel created under it, which
    // carries the plain name.
    GameObject& effets = scene.createObject(jeu::CoupJoueAvantChangementPanel + std::string("Racine"));
    effets.sortOrder = 3;
    decor(effets, jeu::ParticuleExplosionGriot, {640, 360}, {620, 620}, "effets/explosion");
    GameObject& panneau = decor(effets, jeu::CoupJoueAvantChangementPanel, {640, 360}, {560, 260}, "effets/echange");
    // Under the arrows, why the boards are swapped.
    if (!boss.texteEchange.empty())
        label(panneau, jeu::TexteEchange, {0, 62}, {510, 120}, 22).getComponent<platform::Text>()->text =
            textes.get(boss.texteEchange);

    GameObject& horloge = scene.createObject(jeu::Horloge);
    horloge.sortOrder = 3;
    image(horloge, "IconeHorloge", {935, 30}, {34, 34}, "effets/horloge");
    label(horloge, jeu::MinuteHorloge, {980, 30}, {44, 36}, 28);
    // Appended rather than "x" + ...: GCC 12 at -O3 reports a false -Wrestrict inside the latter.
    label(horloge, "DeuxPointsHorloge", {1004, 30}, {10, 36}, 28).getComponent<platform::Text>()->text = std::string(1, ':');
    label(horloge, jeu::SecondeHorloge, {1028, 30}, {44, 36}, 28);
    image(horloge, "IconeTempsParCoup", {520, 690}, {30, 30}, "effets/horloge");
    label(horloge, jeu::TempsDeJeuParCoup, {570, 690}, {60, 36}, 28);
    // Hiding the root hides icons and digits together; they stay active themselves, so activating
    // the root alone brings the whole clock back.
    horloge.setActive(false);
}

} // namespace

void registerBossScenes(platform::Engine& engine) {
    // The lambda copies the pointer, not the boss, so the objects behind these references must
    // still exist when a scene is built.
    for (const Boss* boss : {&bossGeneral(), &bossGriot(), &bossMarchand(), &bossBigBoss()})
        engine.registry().add(std::string(boss->scene), [&engine, boss](platform::Scene& scene) {
            construirePlateau(scene, nomPionHistoire);
            platform::GameObject& gestion = scene.createObject(jeu::Gestionnaires);
            // TraitementsPartages comes first because the next two components take a reference to
            // it, and the interface's buttons then capture tp, gp and boutons.
            auto& tp = gestion.addComponent<TraitementsPartages>();
            gestion.addComponent<TraitementsPartagesModeAventure>(tp);
            auto& gp = gestion.addComponent<GestionnairePartie>(tp);
            auto& boutons = gestion.addComponent<GestionBoutons>();
            construireInterface(scene, tp, gp, boutons);
            construireEffets(scene, *boss, engine.state<MatchTexts>());
        });
}

bool estSceneDeMatch(std::string_view nom) {
    if (nom == kSceneJeu || nom == kSceneTutorielPart2) return true;
    for (const Challenge& challenge : kChallenges)
        if (nom == challenge.scene) return true;
    // The same four bosses as in registerBossScenes: one added there must be added here too, or
    // its scene is not taken for a match.
    for (const Boss* boss : {&bossGeneral(), &bossGriot(), &bossMarchand(), &bossBigBoss()})
        if (nom == boss->scene) return true;
    return false;
}

} // namespace semailles::match
