/*
 * Builds the mode menu as four rows at fixed heights: play type, opponent, layout and variant.
 * Each button passes its number to AutresNiveau, which holds pointers to the rows and decides on
 * the choices, while RechercheEnLigne runs the account check and the search for an opponent. The
 * builder only creates the parts and wires them together; the panels of the online search come
 * last so that they lie over the rows.
 */
#include "frontend/menus/niveau_scene.h"

#include "frontend/accounts/compte_scene.h"
#include "frontend/lang/keyed_text.h"
#include "frontend/menus/autres_niveau.h"
#include "frontend/menus/recherche_en_ligne.h"
#include "frontend/menus/scene_names.h"
#include "frontend/menus/sound_buttons.h"
#include "frontend/scenes/scene_loading.h"
#include "frontend/widgets/screen_parts.h"
#include "platform/engine/engine.h"

namespace semailles::frontend {

using namespace platform;

namespace {

// A row of the menu: its parchment strip with the row's title on the left.
GameObject& row(GameObject& root, const std::string& name, const std::string& titleName, const char* key,
                float y) {
    // The title spans x -495 to -195 within the strip, so controls must start to the right of
    // that; the leftmost button, at -75 and 220 wide, begins at -185. Rows are 118 high and placed
    // 130 apart, which leaves 12 between them.
    auto& strip = picture(root, name, "ui/panel", {0, y, 0}, {1060, 118});
    keyedLabel(strip, titleName, key, {-345, 0, 0}, 26, {300, 96}, kInk);
    return strip;
}

} // namespace

// The local engine pointer inside the builder comes from the scene's root and hides the parameter,
// which the lambda does not capture.
void registerNiveauScene(Engine& engine) {
    engine.registry().add(kSceneNiveau, [](Scene& scene) {
        auto& root = screenRoot(scene, "_GM");
        auto& menu = root.addComponent<AutresNiveau>();
        AutresNiveau* m = &menu;
        Engine* engine = &root.engine();

        auto& type = row(root, "PanelTypeJeu", "TextOnOffline", "game.onofline.titre", -250);
        // A button's place in each of these lists equals the number its handler passes, so
        // reordering one means renumbering the other.
        menu.typeButtons = {
            &keyedButton(type, "BtnOffline", "game.mode.offline", {70, 0, 0}, {268, 64},
                         [m] { m->activerPanelOffOnLine(0); }),
            &keyedButton(type, "BtnOnline", "game.mode.online", {354, 0, 0}, {268, 64},
                         [m] { m->activerPanelOffOnLine(1); }),
        };

        auto& offline = row(root, "PanelOffline", "TextTypeOffline", "game.type.offline.titre", -120);
        menu.offlineButtons = {
            &keyedButton(offline, "BtnUnJoueur", "game.mode.offline.oneplayer", {-75, 0, 0}, {220, 64},
                         [m] { m->gestionBouttonOffline(0); }),
            &keyedButton(offline, "BtnDeuxJoueurs", "game.mode.offline.twoplayers", {155, 0, 0}, {220, 64},
                         [m] { m->gestionBouttonOffline(1); }),
            // Locked until the player has won at the highest level (AutresNiveau::start).
            &keyedButton(offline, "BtnMaitre", "game.maitre", {385, 0, 0}, {220, 64},
                         [m] { m->gestionBouttonOffline(2); }),
        };
        menu.panelOffline = &offline;

        // The online half: a random opponent or a friend, on the offline row's place.
        auto& online = row(root, "PanelOnline", "TextTypeOnline", "game.type.online.titre", -120);
        // The flag tells a random opponent (true) from a friend (false). These two buttons are not
        // handed to the menu as a list, unlike those of the offline row.
        keyedButton(online, "BtnAleatoire", "game.mode.online.random", {70, 0, 0}, {268, 64},
                    [m] { m->gestionRandomOrNot(true); });
        keyedButton(online, "BtnAmi", "game.mode.offline.friend", {354, 0, 0}, {268, 64},
                    [m] { m->gestionRandomOrNot(false); });
        menu.panelOnline = &online;
        // Lives on the root and not on a panel, as it listens to the room service and starts
        // connecting when the menu opens, long before a search panel is shown.
        auto& enLigne = root.addComponent<RechercheEnLigne>();
        menu.enLigne = &enLigne;
        RechercheEnLigne* r = &enLigne;

        auto& plan = row(root, "PanelPlan", "TextPlan", "game.plan.titre", 10);
        // The numbers are the ones planDuBouton() understands: 0 Base, 1 the 118 layout, 2 the 28
        // layout. The last two captions are plain numerals, so they use button() with literal text
        // and need no language key.
        menu.planButtons = {
            &keyedButton(plan, "BtnPlanBase", "game.plan.plandebase", {-75, 0, 0}, {220, 64},
                         [m] { m->ActiverPanelMode(0); }),
            &button(plan, "BtnPlan118", "118", {155, 0, 0}, {220, 64}, [m] { m->ActiverPanelMode(1); }),
            &button(plan, "BtnPlan28", "28", {385, 0, 0}, {220, 64}, [m] { m->ActiverPanelMode(2); }),
        };
        menu.panelPlan = &plan;

        // Numbered as modeDuBouton() reads it: 0 is Avion, 1 is NdiriNaMo.
        auto& mode = row(root, "PanelMode", "TextMode", "game.mode.titre", 140);
        keyedButton(mode, "BtnAvion", "game.mode.avion", {70, 0, 0}, {268, 64}, [m] { m->ChoisirMode(0); });
        keyedButton(mode, "BtnNdiri", "game.mode.ndiri", {354, 0, 0}, {268, 64}, [m] { m->ChoisirMode(1); });
        menu.panelMode = &mode;

        // Two back buttons share one place, so only one should be visible at a time. This one
        // leaves for the hub; the next one stays in the scene and lets AutresNiveau step back
        // through its rows.
        menu.btnBackMenu = &keyedButton(root, "BtnRetour", "game.back", {-470, 290, 0}, {240, 64},
                                        [engine] { loadScene(*engine, kSceneMap); });
        menu.btnBackPanel = &keyedButton(root, "BtnRetourPanel", "game.back", {-470, 290, 0}, {240, 64},
                                         [m] { m->gestionBtnBackPanel(); });
        addSoundButtons(root, kSceneNiveau, 520, 290);
        // The panels last: a touch goes to what was built last, and they cover the rows.
        auto& erreur = modalPanel(root, "PanelErreur", {760, 380});
        keyedLabel(erreur, "TextErreur", "game.autreniveau.erreur.pasdecompte", {0, -100, 0}, 24, {600, 120},
                   kInk);
        // Closes this panel first, then signs in; a successful sign-in with a name synchronises
        // the account and checks it again.
        keyedButton(erreur, "BtnSeConnecter", "game.autreniveau.seconnecter", {-140, 40, 0}, {240, 64},
                    [r] { r->connectToGoogleServices(); });
        keyedButton(erreur, "BtnFermerErreur", "game.back", {140, 40, 0}, {240, 64},
                    [r] { r->cacherPanelErreur(); });
        // The other way to an account: the password account screen, which returns here.
        keyedButton(erreur, "BtnCompte", "game.compte.lien", {0, 125, 0}, {700, 64},
                    [engine] { ouvrirCompte(*engine, kSceneNiveau); });
        enLigne.panelErreur = &erreur;
        auto& recherche = modalPanel(root, "PanelRechercheEnLigne", {640, 300});
        // The same key is written back by RechercheEnLigne::fermerRecherche() after a failure
        // message has replaced it, so a change here must be made there too.
        enLigne.texteRecherche = keyedLabel(recherche, "TextRechercheEnLigne", "game.textRechercheJoueurOnline",
                                            {0, -80, 0}, 24, {580, 80}, kInk)
                                     .getComponent<KeyedText>();
        // The seed spans y 18 to 82 and the close button y 38 to 102, so they overlap.
        // RechercheEnLigne swaps them: the seed turns during a search, and the button takes its
        // place when the service is out of reach.
        enLigne.indicateur = &picture(recherche, "ImageChargement", "ui/seed", {0, 50, 0}, {64, 64});
        // Shown with the message that the service cannot be reached.
        enLigne.boutonFermer = &keyedButton(recherche, "BtnFermerRecherche", "game.back", {0, 70, 0}, {240, 64},
                                            [r] { r->fermerRecherche(); });
        // Matches the state that fermerRecherche() restores: seed active, button hidden.
        enLigne.boutonFermer->setActive(false);
        enLigne.panelRecherche = &recherche;
        addMainTheme(scene);
    });
}

} // namespace semailles::frontend
