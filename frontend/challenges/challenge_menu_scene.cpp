/*
 * Builds the challenge menu scene. The root object gets two manager components first, then the
 * cards and panels are created and write their pointers into those managers, which later show,
 * hide and unlock them. Clicks reach the managers through captured pointers. Card 1 is built open;
 * cards 2 to 6 are built closed and are opened by GestionnaireMenuChallenge for the challenges
 * already finished. The rules can appear in two places: the sage's panel, opened from the card
 * itself, or the character's own panel, opened from the rules button.
 */
#include "frontend/challenges/challenge_menu_scene.h"

#include "frontend/challenges/challenge_keys.h"
#include "frontend/challenges/gestionnaire_btn_challenge.h"
#include "frontend/challenges/gestionnaire_menu_challenge.h"
#include "frontend/lang/keyed_text.h"
#include "frontend/menus/scene_names.h"
#include "frontend/menus/sound_buttons.h"
#include "frontend/scenes/scene_loading.h"
#include "frontend/widgets/screen_parts.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"

#include <array>

namespace semailles::frontend {

using namespace platform;

namespace {

// Who tells each challenge's rules, in the challenges' order: the panel's name and the character's picture.
struct Personnage {
    const char* panel;
    const char* sprite;
};
// Indexed by n - 1, so a row's place decides both the portrait on card n and the panel that tells
// its rules.
constexpr std::array<Personnage, 6> kPersonnages{{
    {"panelJeuneHomme", "challenges/jeune_homme"},
    {"panelJeuneSoldat", "challenges/jeune_soldat"},
    {"panelJeuneGriot", "challenges/jeune_griot"},
    {"panelJeuneMarchand", "challenges/jeune_marchand"},
    {"panelJeuneMechant", "challenges/jeune_mechant"},
    {"panelJeuneSage", "challenges/jeune_sage"},
}};

// A challenge not yet open keeps the stone colour of the scene.
constexpr Color kFermee{0.62f, 0.58f, 0.52f, 1};
// The same green as kVertOuvert in gestionnaire_menu_challenge.cpp. Change both together, or card
// 1 will differ from the cards opened later.
constexpr Color kOuverte{0x31 / 255.0f, 0xA5 / 255.0f, 0x45 / 255.0f, 1};

std::string numero(int n) {
    return std::to_string(n);
}

// The back key closes the panel on top, else returns to the hub.
class RetourChallenges : public Component {
  public:
    RetourChallenges(GestionnaireMenuChallenge& menu, GestionnaireBtnChallenge& btn)
        : menu_(menu), btn_(btn) {}
    // One press does one thing: a character's panel goes first, then the sage's panel, and the
    // scene changes only when neither is open. What is open is read from the panels themselves, so
    // there is no separate state to keep in step.
    void update() override {
        if (!engine().input().backPressed()) return;
        for (int n = 1; n <= 6; ++n)
            if (auto* panel = btn_.panels[static_cast<std::size_t>(n - 1)]; panel && panel->activeSelf()) {
                // Goes through cacherInfo rather than hiding the panel directly, because that call
                // also sets the time scale back to 1.
                btn_.cacherInfo(n);
                return;
            }
        if (menu_.panelTexteSage && menu_.panelTexteSage->activeSelf()) {
            menu_.cacherPanelText();
            return;
        }
        loadScene(engine(), kSceneMap);
    }
    Micros updateDue() const override { return kNever; } // it reads only keys

  private:
    GestionnaireMenuChallenge& menu_;
    GestionnaireBtnChallenge& btn_;
};

// Creates card n with its portrait, caption and buttons. For n from 2 to 6 it also puts the card
// in its closed state and hands its parts to the menu manager.
void construireCarte(GameObject& root, int n, GestionnaireMenuChallenge& menu,
                     GestionnaireBtnChallenge& btn) {
    // Three cards a row, two rows. The integer division must happen before the cast: n = 5 gives
    // column 4 % 3 = 1 and row 4 / 3 = 1, so x = 0 and y = 140.
    const float x = -390.0f + 390.0f * static_cast<float>((n - 1) % 3);
    const float y = -140.0f + 280.0f * static_cast<float>((n - 1) / 3);
    const bool ouverte = n == 1;
    // The click handlers run after this function has returned, so they hold the managers'
    // addresses and n by value.
    GestionnaireMenuChallenge* m = &menu;
    GestionnaireBtnChallenge* b = &btn;

    // The card itself tells the rules in the sage's panel, once the challenge is open.
    auto& carte = picture(root, "couleurChallenge" + numero(n), "ui/panel", {x, y, 0}, {360, 250});
    carte.getComponent<Image>()->color = ouverte ? kOuverte : kFermee;
    carte.addComponent<Button>().onClickHandlers.addListener([m, n] { m->afficherInfoChallenge(n); });
    keyedLabel(carte, "textChallenge" + numero(n), cleCaption(n), {0, -90, 0}, 26, {330, 50}, kInk);
    picture(carte, "PortraitChallenge" + numero(n), kPersonnages[n - 1].sprite, {-105, 30, 0}, {110, 160});
    auto& jouer = keyedButton(carte, "btnToActivateChallenge" + numero(n), "game.challenge.jouer", {90, 0, 0},
                              {160, 62}, [m, n] { m->lancerChallenge(n); });
    // Uses the other manager than the card's own click: this opens the character's panel and stops
    // game time, while the sage's panel leaves time alone.
    auto& regles = keyedButton(carte, "btnInfoChallenge" + numero(n), "game.challenge.regles", {90, 80, 0},
                               {160, 54}, [b, n] { b->afficherInfoChallenge(n); });
    // Card 1 has no slot in the manager's arrays, and n - 2 would wrap round to a huge index for
    // it.
    if (ouverte) return;
    // Challenges 2 to 6 take slots 0 to 4, the numbering initBtnChallenge uses when it opens them.
    const std::size_t i = static_cast<std::size_t>(n - 2);
    menu.couleurChallenge[i] = &carte;
    menu.btnToActivateChallenge[i] = &jouer;
    menu.btnInfoChallenge[i] = &regles;
    // At y 40 the padlock sits midway between the two hidden buttons, at y 0 and y 80.
    menu.verrouChallenge[i] =
        &picture(carte, "verrouChallenge" + numero(n), "ui/verrou", {90, 40, 0}, {80, 96});
    // Whatever is switched off here must be switched on again in initBtnChallenge. The rules
    // button is only hidden, never made non-interactable, so showing it is enough.
    carte.getComponent<Button>()->interactable = false;
    jouer.getComponent<Button>()->interactable = false;
    jouer.setActive(false);
    regles.setActive(false);
}

// The dark backdrop and the sage are two separate children of the root, so the manager shows and
// hides them as a pair.
void construirePanneauSage(GameObject& root, GestionnaireMenuChallenge& menu) {
    GestionnaireMenuChallenge* m = &menu;
    auto& fond = root.createChild("panelFondSage");
    fond.transform.size = {1280, 720};
    fond.addComponent<Image>().color = {0, 0, 0, 0.6f};
    fond.setActive(false);
    auto& texte = root.createChild("panelTexteSage");
    picture(texte, "PersonnageSageChallenge", "ui/sage", {-400, 60, 0}, {260, 380});
    auto& bulle = picture(texte, "BulleSageChallenge", "ui/panel", {170, -20, 0}, {680, 300});
    // The rules of challenge 1 are only a starting key; afficherTexte replaces it each time before
    // showing the panel.
    menu.texteSage = keyedLabel(bulle, "texteSage", cleRegles(1), {0, -30, 0}, 26, {610, 200}, kInk)
                         .getComponent<KeyedText>();
    keyedButton(bulle, "BtnFermerSage", "game.map.compris", {0, 105, 0}, {240, 60},
                [m] { m->cacherPanelText(); });
    texte.setActive(false);
    menu.panelFondSage = &fond;
    menu.panelTexteSage = &texte;
}

// Here the backdrop is the panel itself and the portrait and bubble are its children, so one
// setActive on the panel covers them all.
void construirePanneauPersonnage(GameObject& root, int n, GestionnaireBtnChallenge& btn) {
    GestionnaireBtnChallenge* b = &btn;
    auto& panel = root.createChild(kPersonnages[n - 1].panel);
    panel.transform.size = {1280, 720};
    panel.addComponent<Image>().color = {0, 0, 0, 0.6f};
    picture(panel, std::string(kPersonnages[n - 1].panel) + "Portrait", kPersonnages[n - 1].sprite,
            {-400, 40, 0}, {260, 380});
    auto& bulle = picture(panel, std::string(kPersonnages[n - 1].panel) + "Bulle", "ui/panel", {170, -20, 0},
                          {680, 300});
    keyedLabel(bulle, "textTitreInfoChallenge" + numero(n), cleCaption(n), {0, -110, 0}, 28, {610, 44}, kInk);
    // Stored at n - 1, where GestionnaireBtnChallenge looks for the label and the panel of
    // challenge n.
    btn.textInfoChallenge[n - 1] =
        keyedLabel(bulle, "textInfoChallenge" + numero(n), cleRegles(n), {0, -10, 0}, 26, {610, 150}, kInk)
            .getComponent<KeyedText>();
    keyedButton(bulle, "BtnFermerInfo" + numero(n), "game.map.compris", {0, 105, 0}, {240, 60},
                [b, n] { b->cacherInfo(n); });
    panel.setActive(false);
    btn.panels[n - 1] = &panel;
}

} // namespace

void registerChallengeMenuScene(Engine& engine) {
    engine.registry().add(kSceneChallengeMenu, [](Scene& scene) {
        auto& root = screenRoot(scene, "_GM");
        // Both managers must exist before the cards, which capture their addresses and fill their
        // arrays. The menu manager skips null slots when it starts, so a card missing from them by
        // then would stay closed.
        auto& menu = root.addComponent<GestionnaireMenuChallenge>();
        auto& btn = root.addComponent<GestionnaireBtnChallenge>();
        Engine* e = &root.engine();
        keyedLabel(root, "TitreChallenges", "game.map.challenge", {0, -310, 0}, 40, {700, 60});
        for (int n = 1; n <= 6; ++n)
            construireCarte(root, n, menu, btn);
        keyedButton(root, "BtnRetour", "game.back", {-500, 310, 0}, {220, 60},
                    [e] { loadScene(*e, kSceneMap); });
        addSoundButtons(root, kSceneChallengeMenu, 520, 310);
        construirePanneauSage(root, menu);
        for (int n = 1; n <= 6; ++n)
            construirePanneauPersonnage(root, n, btn);
        root.addComponent<RetourChallenges>(menu, btn);
        addMainTheme(scene);
    });
}

} // namespace semailles::frontend
