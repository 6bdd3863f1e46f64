/*
 * Builds the hub scene from code: the points bar, the zone map, the column of buttons, the panels
 * and the layers of the first-run introduction. The controllers sit on the root object, and the
 * builder hands them pointers to the parts they show, hide or write to, while the buttons call
 * back into them. The order of creation matters, since what is built later covers what was built
 * before and gets the touch first. HubDefaults fills in the settings a new player lacks.
 */
#include "frontend/menus/map_scene.h"

#include "frontend/lang/keyed_text.h"
#include "frontend/map/construire_carte.h"
#include "frontend/map/retour_carte.h"
#include "frontend/menus/gestionnaire_bouton.h"
#include "frontend/menus/scene_names.h"
#include "frontend/menus/sound_buttons.h"
#include "frontend/quests/panneau_quetes.h"
#include "frontend/quests/quest_names.h"
#include "frontend/scenes/scene_loading.h"
#include "frontend/tips/gestionnaire_astuce.h"
#include "frontend/widgets/screen_parts.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "progress/settings_keys.h"

#include <array>

namespace semailles::frontend {

using namespace platform;
namespace keys = progress::keys;

namespace {

// The boards every player owns from the start, and the undo counter, stored on the first visit.
class HubDefaults : public Component {
  public:
    // The absence of plateauSkin stands for a new player and guards all four board settings. The
    // undo counter has a check of its own, so a profile that has boards but no counter still
    // receives one. A board is marked as owned by storing its key's own name under that key.
    void awake() override {
        auto& settings = engine().settings();
        if (!settings.hasKey(keys::plateauSkin)) {
            settings.setString(keys::plateauSkin, keys::plateauDefault);
            settings.setString(keys::plateauDefault, keys::plateauDefault);
            settings.setString(keys::couleurNbPion, "N");
            settings.setString(keys::plateauBoisLosange, keys::plateauBoisLosange);
        }
        if (!settings.hasKey(keys::nbEssaiUndo)) settings.setInt(keys::nbEssaiUndo, 0);
    }
};

KeyedText* keyedOf(GameObject& object) {
    return object.getComponent<KeyedText>();
}

} // namespace

// The builder captures nothing, so it takes the engine from the scene's root when a handler needs
// it.
void registerMapScene(Engine& engine) {
    engine.registry().add(kSceneMap, [](Scene& scene) {
        auto& root = screenRoot(scene, "_GM");
        root.addComponent<HubDefaults>();
        auto& hub = root.addComponent<GestionnaireBouton>();
        // Handlers copy this pointer; capturing hub by value would copy the component itself. It
        // stays valid for them because the component and the buttons hang under the same root.
        GestionnaireBouton* g = &hub;

        // Gold and attack points.
        auto& bar = picture(root, "BarrePoints", "ui/barre", {-420, -322, 0}, {400, 64});
        picture(bar, "IconeOr", "ui/gold", {-150, 0, 0}, {46, 46});
        // Both labels are empty here; GestionnaireBouton::showPoints() fills them from the stored
        // amounts.
        hub.textGold = label(bar, "TextGold", "", {-80, 0, 0}, 28, {90, 44}).getComponent<Text>();
        picture(bar, "IconeKpa", "ui/kpa", {40, 0, 0}, {46, 46});
        hub.textKpa = label(bar, "TextKpa", "", {110, 0, 0}, 28, {90, 44}).getComponent<Text>();

        // The zone map.
        auto& carte = picture(root, "Carte", "map/terre", {170, 30, 0}, {860, 560});
        // The picture spans most of the screen and must not take touches itself.
        carte.getComponent<Image>()->raycastTarget = false;
        auto& zones = construireCarte(carte);

        // The mode buttons, top to bottom.
        struct Entry {
            const char* name;
            const char* key;
            const char* scene; // empty: a screen still to come
            void (GestionnaireBouton::*action)();
        };
        // The order is relied on below: index 5 must stay the encyclopedia, and the six buttons
        // become the first six stops of the introduction. The scene names what the button depends
        // on, not always where it leads: the story button may open the dashboard instead, and the
        // stats button only opens a panel.
        constexpr std::array<Entry, 6> entries{{
            {"BtnHistoire", "game.map.histoire", kSceneHistoire, &GestionnaireBouton::lancerHistoire},
            {"BtnClassique", "game.map.classic", kSceneNiveau, &GestionnaireBouton::lancerClassique},
            {"BtnChallenge", "game.map.challenge", kSceneChallengeMenu, &GestionnaireBouton::lancerChallenge},
            {"BtnMagasin", "game.map.magasin", kSceneMagasin, &GestionnaireBouton::lancerMagasin},
            {"BtnStats", "game.map.stats", kSceneClassements, &GestionnaireBouton::ouvrirStats},
            {"BtnEncyclopedie", "game.map.encyclopedie", kSceneMenuEncyclopedie,
             &GestionnaireBouton::lancerEncyclopedie},
        }};
        std::array<GameObject*, 6> buttons{};
        // Buttons are 62 high and 78 apart, which leaves 16 between them: -225, -147, -69, 9, 87,
        // 165. After the loop y is 243, the place kept for the quest button, and the finished
        // matches go one further down at 321.
        float y = -225;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // Copied out of the table because the handler outlives this loop and the table.
            auto action = entries[i].action;
            buttons[i] = &sceneButton(root, entries[i].name, entries[i].key, {-490, y, 0}, {270, 62},
                                      entries[i].scene, [g, action] {
                                          if (action) (g->*action)();
                                      });
            y += 78;
        }
        hub.btnEncyclopedie = buttons[5];
        // The history of finished matches, under the column; made before the quest panel, which covers it.
        sceneButton(root, "BtnParties", "game.parties.titre", {-490, y + 78, 0}, {270, 62}, kSceneMatches,
                    [&engine = root.engine()] { loadScene(engine, kSceneMatches); });
        auto& attaque = construirePanneauxCarte(root, zones);
        // The quests: their panel over the map and its panels and message (under the introduction), its
        // button last in the column.
        auto& quetes = construirePanneauQuetes(root);
        // The child is dereferenced unchecked, so the quest panel must have created its button
        // under this name by now.
        GameObject& btnQuetes = *quetes.gameObject().child(quests::BoutonQuetes);
        btnQuetes.transform.position = {-490, y, 0};
        btnQuetes.transform.size = {270, 62};
        // Same order as kExplanations in GestionnaireBouton: step 1 goes to the story button, step
        // 6 to the encyclopedia and step 7 to the map itself.
        hub.cibles = {buttons[0], buttons[1], buttons[2], buttons[3], buttons[4], buttons[5], &carte};
        addSoundButtons(root, kSceneMap, 540, -322);

        // The stats: the games service's achievements or its leaderboards.
        auto& stats = modalPanel(root, "PanelStats", {560, 360});
        keyedLabel(stats, "TextTitreStats", "game.map.stats", {0, -120, 0}, 34, {480, 50}, kInk);
        keyedButton(stats, "BtnClassements", "game.stats.classement", {0, -30, 0}, {360, 64},
                    [g] { g->lancerScore(); });
        keyedButton(stats, "BtnReussites", "game.stats.reussites", {0, 50, 0}, {360, 64},
                    [g] { g->lancerReussites(); });
        keyedButton(stats, "BtnFermerStats", "game.back", {0, 130, 0}, {240, 56}, [g] { g->fermerStats(); });
        hub.panelStats = &stats;

        // The floating tip.
        auto& tip = modalPanel(root, "PanelAstuce", {760, 340});
        // The tip's controller sits on the root and not on the panel it controls, so hiding the
        // panel does not deactivate it.
        auto& astuce = root.addComponent<GestionnaireAstuce>();
        astuce.panelAstuce = &tip;
        astuce.textTitre = keyedOf(keyedLabel(tip, "TextTitreAstuce", "game.encyclopedie.astuce",
                                              {0, -120, 0}, 32, {680, 48}, kInk));
        astuce.textAstuce =
            keyedOf(keyedLabel(tip, "TextAstuce", "game.astuce.astuce0", {0, -10, 0}, 26, {680, 160}, kInk));
        auto& confirm = keyedButton(tip, "BtnAstuceCompris", "game.map.compris", {0, 120, 0}, {260, 64},
                                    [&astuce] { astuce.suivant(); });
        // The label's name is the button's name followed by "Text"; renaming the button means
        // changing this lookup too, as the result is used without a null check.
        astuce.textBouton = confirm.child("BtnAstuceComprisText")->getComponent<KeyedText>();

        // The first-run introduction, over everything else.
        auto& fond = root.createChild("FondSage");
        // Covers the whole 1280 by 720 screen, dimming the hub. The sage is its child, so hiding
        // the background hides him as well.
        fond.transform.size = {1280, 720};
        fond.addComponent<Image>().color = {0, 0, 0, 0.6f};
        auto& sage = fond.createChild("Sage");
        picture(sage, "PersonnageSage", "ui/sage", {-400, 60, 0}, {300, 440});
        auto& bulle = picture(sage, "BulleSage", "ui/panel", {180, -20, 0}, {700, 300});
        keyedLabel(bulle, "TextSage", "game.map.explication1", {0, -30, 0}, 28, {620, 190}, kInk);
        keyedButton(bulle, "BtnCompris", "game.map.compris", {0, 100, 0}, {260, 62},
                    [g] { g->presentationFaite(); });
        // Fully transparent, but still an image over the whole screen, which is what keeps touches
        // from the hub. It must come before the explanation box, or it would cover the box's own
        // button.
        auto& couche = root.createChild("CoucheTransparente");
        couche.transform.size = {1280, 720};
        couche.addComponent<Image>().color = {0, 0, 0, 0};
        auto& box = picture(root, "PanelExplication", "ui/panel", {0, 0, 0}, {560, 230});
        hub.textExplication = keyedOf(keyedLabel(box, "TextExplication", "game.map.explication.quete",
                                                 {0, -30, 0}, 24, {500, 140}, kInk));
        keyedButton(box, "BtnSuivant", "game.map.compris", {0, 75, 0}, {230, 56},
                    [g] { g->presentationFaite(); });
        // Built after both full-screen layers, so that it can be pressed from the sage's first
        // words on.
        auto& skip = keyedButton(root, "BtnSkipTuto", "game.map.skipTuto", {520, 310, 0}, {220, 56},
                                 [g] { g->skipTuto(); });
        // These must be set before GestionnaireBouton::start() runs: it chooses what is visible on
        // this visit, and it silently skips a pointer that is null.
        hub.fondSage = &fond;
        hub.sage = &sage;
        hub.coucheTransparente = &couche;
        hub.panelExplication = &box;
        hub.btnSkipTuto = &skip;

        // Added here because it needs both the zones and the attack panel built above.
        root.addComponent<RetourCarte>(zones, attaque);
        addMainTheme(scene);
    });
}

} // namespace semailles::frontend
