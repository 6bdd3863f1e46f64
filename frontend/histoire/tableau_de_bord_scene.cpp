/*
 * Registers a builder that lays out the story dashboard from the kCartes table, one card per row,
 * and puts a GestionTableauDeBordHistoire component on the root. The builder gives that component
 * pointers to the objects that change later, and the cards' clicks come back to it with the card's
 * index. Play buttons start disabled, while the hints, the presentation panels and the purchase
 * notice start hidden.
 */
#include "frontend/histoire/tableau_de_bord_scene.h"

#include "frontend/histoire/gestion_tableau_de_bord_histoire.h"
#include "frontend/menus/scene_names.h"
#include "frontend/menus/sound_buttons.h"
#include "frontend/scenes/scene_loading.h"
#include "frontend/widgets/screen_parts.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"

#include <array>

namespace semailles::frontend {

using namespace platform;

namespace {

// A boss not yet open shows dimmed; its level badges grey.
constexpr Color kFerme{0.25f, 0.25f, 0.3f, 1};
constexpr Color kBadgeFerme{0.5f, 0.5f, 0.5f, 1};
constexpr Color kNiveau1{0.95f, 0.75f, 0.2f, 1};
constexpr Color kNiveau2{0.8f, 0.25f, 0.15f, 1};

// What sets one boss's card apart. The suffix ends the object names, so "Griot" gives
// "CarteGriot", "imageGriot" and "panelInfoGriot"; legende and presentation are text keys.
struct Carte {
    const char* suffixe; // the names' part for this boss
    const char* boutonJeu;
    const char* boutonInfo;
    const char* legende;
    const char* presentation;
    const char* portrait;
};

// A row's position is the boss number: it picks the entry of tableau.boss, the column and the
// argument of launchPartie and gestionInfo. Moving a row renumbers its card, and the length must
// match the loop of four below.
constexpr std::array<Carte, 4> kCartes{{
    {"Soldat", "btnSoldatJeu", "btnIfoSoldatTransparent", "game.generaltext",
     "game.histoire.presentation.general", "Histoire/general"},
    {"Griot", "btnGriot", "btnIfoGriotTransparent", "game.griottext", "game.histoire.presentation.griot",
     "Histoire/griot"},
    {"Marchand", "btnMarchand", "btnInfoMarchandTransparent", "game.marchandtext",
     "game.histoire.presentation.marchand", "Histoire/marchand"},
    {"BigBoss", "btnBigBoss", "btnInfoBigBossTransparent", "game.bigboss",
     "game.histoire.presentation.bigboss", "Histoire/bigboss"},
}};

// A pointer at `at`, turned by `angle`, its caption at `texte`.
GameObject& indication(GameObject& root, const std::string& nom, Vec3 at, float angle, Vec3 texte) {
    // The 1 by 1 parent only groups the arrow and its caption, so one setActive call shows or
    // hides both.
    auto& hint = picture(root, nom, "", at, {1, 1});
    // Neither picture of the hint may catch the clicks meant for the button it points at.
    hint.getComponent<Image>()->raycastTarget = false;
    auto& fleche = picture(hint, nom + "Fleche", "ui/fleche", {0, 0, 0}, {64, 48});
    fleche.transform.rotation.z = angle;
    fleche.getComponent<Image>()->raycastTarget = false;
    keyedLabel(hint, nom + "Text", "game.clickhere", texte, 20, {160, 28});
    hint.setActive(false);
    return hint;
}

} // namespace

void registerTableauDeBordHistoire(Engine& engine) {
    engine.registry().add(kSceneTableauDeBordHistoire, [](Scene& scene) {
        auto& root = screenRoot(scene, "_GM");
        auto& tableau = root.addComponent<GestionTableauDeBordHistoire>();
        // The click handlers run after this builder has returned, so they capture these pointers
        // and the index by value.
        GestionTableauDeBordHistoire* t = &tableau;
        Engine* e = &root.engine();

        keyedLabel(root, "TextTitreHistoire", "game.map.histoire", {0, -318, 0}, 36, {600, 50});
        // These two pictures only carry the level colours: they are 1 by 1 and sit far off to the
        // left at x -2000.
        tableau.colorInfoNiv1 = &picture(root, "colorInfoNiv1", "", {-2000, 0, 0}, {1, 1});
        tableau.colorInfoNiv1->getComponent<Image>()->color = kNiveau1;
        tableau.colorInfoNiv2 = &picture(root, "colorInfoNiv2", "", {-2000, 0, 0}, {1, 1});
        tableau.colorInfoNiv2->getComponent<Image>()->color = kNiveau2;

        for (int i = 0; i < 4; ++i) {
            const Carte& c = kCartes[i];
            // Columns fall at -450, -150, 150 and 450, so cards 270 wide leave 30 between
            // neighbours.
            const float x = -450.0f + 300.0f * static_cast<float>(i);
            BossDuTableau& b = tableau.boss[i];
            auto& carte =
                picture(root, std::string("Carte") + c.suffixe, "ui/panel", {x, -80, 0}, {270, 410});
            carte.getComponent<Image>()->raycastTarget = false;
            auto& portrait =
                picture(carte, std::string("image") + c.suffixe, c.portrait, {0, -60, 0}, {200, 230});
            portrait.getComponent<Image>()->raycastTarget = false;
            // The first boss keeps a full-colour portrait and gets no badges. Its portrait and
            // badges entries are not set here, so code that walks the four bosses must allow for
            // that.
            if (i > 0) {
                portrait.getComponent<Image>()->color = kFerme;
                b.portrait = &portrait;
                for (int n = 0; n < 2; ++n) {
                    auto& badge = picture(carte, "btnNiveau" + std::to_string(n + 1) + c.suffixe, "ui/star",
                                          {-22.0f + 44.0f * static_cast<float>(n), 100, 0}, {36, 36});
                    badge.getComponent<Image>()->color = kBadgeFerme;
                    badge.getComponent<Image>()->raycastTarget = false;
                    b.badges[n] = &badge;
                }
            }
            keyedLabel(carte, std::string("TextLegende") + c.suffixe, c.legende, {0, 70, 0}, 20, {250, 30},
                       kInk);
            b.boutonJeu = &keyedButton(carte, c.boutonJeu, "game.menu.start", {0, 160, 0}, {200, 56},
                                       [t, i] { t->launchPartie(i); });
            // A boss not yet open cannot be played: what opens it enables the button.
            b.boutonJeu->getComponent<Button>()->interactable = false;
            b.boutonInfo =
                &button(carte, c.boutonInfo, "i", {105, -175, 0}, {50, 50}, [t, i] { t->gestionInfo(i); });

            // The presentation panels hang from the root and share one place below the cards, so
            // two shown at once would cover each other.
            auto& panel =
                picture(root, std::string("panelInfo") + c.suffixe, "ui/panel", {0, 195, 0}, {1160, 130});
            keyedLabel(panel, std::string("TextInfo") + c.suffixe, c.presentation, {0, 0, 0}, 20, {1030, 110},
                       kInk);
            panel.setActive(false);
            b.panelInfo = &panel;
        }

        // The hints are placed by hand around the first card: its info button is centred at -450 +
        // 105 = -345 and -80 - 175 = -255, its play button at -450 and -80 + 160 = 80. If the card
        // moves, they must move too.
        tableau.btnInfo1 = &indication(root, "btnInfo1", {-410, -300, 0}, 0, {-100, 0, 0});
        tableau.btnInfo2 = &indication(root, "btnInfo2", {-450, 150, 0}, -90, {110, 10, 0});

        auto& blocage = picture(root, "infoBlocage", "ui/panel", {20, 305, 0}, {620, 70});
        tableau.textInfoBlocage =
            label(blocage, "textInfoBlocage", "", {-75, 0, 0}, 18, {440, 60}).getComponent<Text>();
        tableau.textInfoBlocage->color = kInk;
        // The master waiting to be bought is bought in the shop, one tap away.
        sceneButton(blocage, "BtnMagasinBlocage", "game.map.magasin", {225, 0, 0}, {150, 54}, kSceneMagasin,
                    [e] { loadScene(*e, kSceneMagasin); });
        blocage.setActive(false);
        tableau.infoBlocage = &blocage;

        keyedButton(root, "BtnRetour", "game.backtomenu", {-500, 305, 0}, {240, 60},
                    [e] { loadScene(*e, kSceneMap); });

        auto& fin = modalPanel(root, "panelRacinePero", {900, 420});
        auto& finText = label(fin, "textFin", "", {0, -60, 0}, 26, {820, 240});
        finText.getComponent<Text>()->color = kInk;
        tableau.textFin = finText.getComponent<Text>();
        auto& finBouton = button(fin, "btnRetourAuMenu", "", {0, 140, 0}, {320, 64}, [t] { t->fermerFin(); });
        // The caption is looked up by the button's name plus "Text" and used unchecked, so
        // renaming the button means changing both strings.
        tableau.btnRetourAuMenuText = finBouton.child("btnRetourAuMenuText")->getComponent<Text>();
        tableau.panelRacinePero = &fin;

        addSoundButtons(root, kSceneTableauDeBordHistoire, 540, 305);
        addMainTheme(scene);
    });
}

} // namespace semailles::frontend
