/*
 * Builds the networked match's additions to the scene: two timer bars on a root of their own, and
 * a panel with a profile card for each player. The bars and the panel start hidden, while the
 * roots and cards stay active, so showing a bar or the panel is enough.
 */
#include "match/scene/online_objects.h"

#include "match/scene/jeu_names.h"
#include "match/scene/scene_objects.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

namespace semailles::match {

using platform::GameObject;

namespace {

// A timer bar under or over its side's name label, filling from the left as the seconds pass.
void barre(GameObject& parent, const char* nom, platform::Vec2 at, platform::Color couleur) {
    GameObject& bar = image(parent, nom, at, {280, 10}, "");
    auto& picture = *bar.getComponent<platform::Image>();
    picture.color = couleur;
    // The bar starts empty, so showing it does not flash a full one.
    picture.fillAmount = 0;
    bar.setActive(false);
}

// A card: the player's name over their victories and defeats, on the side's colour.
void carte(GameObject& panel, const char* nom, const char* pseudo, const char* stats, platform::Vec2 at,
           platform::Color couleur) {
    GameObject& card = image(panel, nom, at, {330, 150}, "ui/panel");
    card.getComponent<platform::Image>()->color = couleur;
    label(card, pseudo, {0, -30}, {300, 44}, 30);
    label(card, stats, {0, 30}, {300, 36}, 20);
}

} // namespace

void construireObjetsEnLigne(platform::Scene& scene) {
    const platform::Color rouge{0.85f, 0.2f, 0.15f, 1}, bleu{0.2f, 0.4f, 0.9f, 1};
    GameObject& ui = scene.createObject("InterfaceEnLigne");
    ui.sortOrder = 4;
    // The bars hug the screen edges: 10 high and centred on 712, this one spans 707 to 717 of 720.
    barre(ui, jeu::BarreTempsRouge, {150, 712}, rouge);
    barre(ui, jeu::BarreTempsBleu, {150, 8}, bleu);

    GameObject& panel = placer(scene.createObject(jeu::PanelAttentePartieRejointe), {640, 360}, {760, 220});
    panel.sortOrder = 5;
    panel.addComponent<platform::Image>("ui/panel");
    // Cards 330 wide centred at -185 and 185 leave 40 between them and 30 to each edge of the
    // 760-wide panel.
    carte(panel, jeu::ProfilRouge, jeu::TextPseudoProfilRouge, jeu::TextStatsProfilRouge, {-185, 0}, rouge);
    carte(panel, jeu::ProfilBlue, jeu::TextPseudoProfilBlue, jeu::TextStatsProfilBlue, {185, 0}, bleu);
    panel.setActive(false);
}

} // namespace semailles::match
