/*
 * Extends an already built hub scene by attaching two components to its first root and creating
 * the widgets they drive. A button on the points bar opens a sliding panel through the points
 * component. Inside that panel, the video button calls Pub, which reports back through a callback
 * that writes into a label of the same panel.
 */
#include "frontend/shop/hub_attack_points.h"

#include "frontend/lang/keyed_text.h"
#include "frontend/shop/gestionnaire_nombre_attaque_defense.h"
#include "frontend/shop/keyed_texts.h"
#include "frontend/shop/pub.h"
#include "frontend/widgets/screen_parts.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

namespace semailles::frontend {

using namespace platform;

void addAttackPointsToHub(Scene& hub) {
    // A hub without roots is left untouched, and nothing reports it.
    if (hub.roots().empty()) return;
    GameObject& root = *hub.roots().front();
    GameObject* bar = root.findDescendant("BarrePoints");
    // Without a "BarrePoints" object the widgets hang on the root, so the same offsets then count
    // from there.
    GameObject& host = bar ? *bar : root;
    auto& points = root.addComponent<GestionnaireNombreAttaqueDefense>();
    auto& pub = root.addComponent<Pub>();

    if (GameObject* kpa = host.findDescendant("TextKpa")) points.textKpa = kpa->getComponent<Text>();
    auto& restant = label(host, "TextTempsRestant", "", {110, 46, 0}, 20, {140, 28});
    points.textTempsRestant = restant.getComponent<Text>();
    // The points' icon opens the panel that explains the wait.
    auto& ouvrir = host.createChild("BtnKpa");
    ouvrir.transform.position = {75, 0, 0};
    ouvrir.transform.size = {120, 60};
    // Alpha 0 keeps this touch area invisible over the bar.
    ouvrir.addComponent<Image>().color = {0, 0, 0, 0};
    GestionnaireNombreAttaqueDefense* g = &points;
    ouvrir.addComponent<Button>().onClickHandlers.addListener([g] { g->afficherPanelNbHeureAttente(); });

    auto& fond = root.createChild("FondAttente");
    fond.transform.size = {1280, 720};
    fond.addComponent<Image>().color = {0, 0, 0, 0.55f};
    fond.setActive(false);
    auto& panel = picture(root, "PanelNbHeureAttente", "ui/panel", {0, 760, 0}, {700, 420});
    panel.setActive(false);
    // The order is backdrop, panel, shown position, hidden position. At y 760 the 420-high panel
    // has its top edge at 550, below the 360 where a centred 720-high screen ends.
    points.panelNbHeureAttente = {&fond, &panel, {0, 0, 0}, {0, 760, 0}};
    points.textKpaTitre = keyedLabel(panel, "TextKpaTitre", "game.map.kpa", {0, -160, 0}, 34, {600, 52}, kInk)
                              .getComponent<KeyedText>();
    keyedLabel(panel, "TextAttenteExplication", "game.map.attenteexplication", {0, -75, 0}, 24, {620, 100},
               kInk);
    auto& message =
        keyedLabel(panel, "TextMessageKpa", "game.map.attenteexplication", {0, 20, 0}, 22, {620, 60}, kInk);
    message.setActive(false);
    KeyedText* messageText = message.getComponent<KeyedText>();
    pub.afficherMessage = [messageText](const char* key) {
        messageText->gameObject().setActive(true);
        showKey(messageText, key);
    };
    Pub* video = &pub;
    keyedButton(panel, "BtnVideoTemps", "game.map.videotemps", {0, 95, 0}, {460, 64},
                [video] { video->ShowPubTemps(); });
    // Hides the message before closing, so the next opening starts without an old one.
    keyedButton(panel, "BtnFermerAttente", "game.shop.fermer", {0, 170, 0}, {240, 56}, [g, messageText] {
        messageText->gameObject().setActive(false);
        g->cacherPanelNbHeureAttente();
    });
}

} // namespace semailles::frontend
