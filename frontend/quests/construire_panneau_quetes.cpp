/*
 * Builds the quest panel's objects in code and hands the parts that change to its component. Small
 * helpers make placed objects, labels and buttons, carte() assembles one card from them, and
 * construirePanneauQuetes() puts the whole together. The component and the opening button sit on a
 * root that is left active, while what opens and closes hangs under the overlay.
 */
#include "frontend/lang/lang.h"
#include "frontend/quests/panneau_quetes.h"
#include "frontend/quests/quest_names.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

namespace semailles::frontend {

using namespace platform;

namespace {

GameObject& objet(GameObject& parent, std::string name, Vec3 position, Vec2 size) {
    auto& child = parent.createChild(std::move(name));
    child.transform.position = position;
    child.transform.size = size;
    return child;
}

Text& texte(GameObject& parent, std::string name, Vec3 position, Vec2 size, float fontSize) {
    auto& label = objet(parent, std::move(name), position, size).addComponent<Text>();
    label.fontSize = fontSize;
    return label;
}

// The caption's label has the button's own size and sits at its middle. The callable is moved into
// the listener, so whatever it refers to must live as long as the button.
template <class F>
GameObject& bouton(GameObject& parent, std::string name, std::string caption, Vec3 position, Vec2 size,
                   std::string picture, F onClick) {
    auto& button = objet(parent, std::move(name), position, size);
    button.addComponent<Image>(std::move(picture));
    texte(button, "Text", {0, 0, 0}, size, 24).text = std::move(caption);
    button.addComponent<Button>().onClickHandlers.addListener(std::move(onClick));
    return button;
}

// Dark ink on the card's parchment.
constexpr Color kEncre{0.36f, 0.21f, 0.09f, 1};

// The returned pointers are for access only: the parts belong to the object tree under the
// overlay.
PanneauQuetes::Carte carte(GameObject& overlay, int slot) {
    PanneauQuetes::Carte parts;
    // Slots 1, 2 and 3 land at x = -390, 0 and 390; with cards 340 wide, 50 is left between
    // neighbours.
    parts.carte = &objet(overlay, quests::carte(slot),
                         {-390.0f + 390.0f * static_cast<float>(slot - 1), 10, 0}, {340, 460});
    parts.carte->addComponent<Image>("quests/card");
    GameObject& c = *parts.carte;
    parts.numero = &texte(c, quests::numero(slot), {0, -185, 0}, {120, 50}, 34);
    // The coin is a child of the object that holds the amount, so switching that object off hides
    // both.
    auto& gold = objet(c, quests::nbOr(slot), {20, -120, 0}, {160, 44});
    objet(gold, "IconeOr", {-60, 0, 0}, {36, 36}).addComponent<Image>("ui/gold");
    parts.nbOr = &gold.addComponent<Text>();
    parts.nbOr->fontSize = 28;
    parts.nbOr->color = kEncre;
    parts.description = &texte(c, quests::description(slot), {0, 30, 0}, {290, 220}, 22);
    parts.description->color = kEncre;
    parts.decoration = &objet(c, quests::decoration(slot), {0, 185, 0}, {220, 56});
    parts.decoration->addComponent<Image>("quests/ribbon");
    parts.decorationEnCours = &objet(c, quests::decorationEnCours(slot), {125, -185, 0}, {64, 64});
    parts.decorationEnCours->addComponent<Image>("quests/seal");
    // Stays hidden until montrer() has filled it in.
    c.setActive(false);
    return parts;
}

} // namespace

PanneauQuetes& construirePanneauQuetes(GameObject& parent) {
    Engine& engine = parent.engine();
    auto& root = objet(parent, quests::PanneauQuetes, {0, 0, 0}, {1280, 720});
    auto& panneau = root.addComponent<PanneauQuetes>();
    // Placed under the root rather than the overlay, so it is still there when the panel is
    // closed. The handlers may hold the component by reference because it sits on the root above
    // both buttons.
    bouton(root, quests::BoutonQuetes, Lang::Get(engine, "game.map.quete"), {540, -300, 0}, {180, 64},
           "quests/button", [&panneau] { panneau.afficherQueteEnCours(); });

    // A plain rectangle over the whole map takes every touch while the panel is open.
    auto& overlay = objet(root, quests::panelBlocageCarte, {0, 0, 0}, {1280, 720});
    overlay.addComponent<Image>().color = Color{0, 0, 0, 0.65f};
    texte(overlay, quests::TitreQuetes, {0, -305, 0}, {600, 50}, 34).text =
        Lang::Get(engine, "game.map.quete");
    // Slots count from 1 and the array from 0: slot 3 fills index 2.
    for (int slot = 1; slot <= 3; ++slot)
        panneau.listePositionQuete[static_cast<std::size_t>(slot - 1)] = carte(overlay, slot);
    bouton(overlay, quests::BoutonFermerQuetes, Lang::Get(engine, "game.back"), {0, 300, 0}, {240, 60},
           "ui/button", [&panneau] { panneau.desactiverPanelBlocageCarte(); });
    overlay.setActive(false);
    // Must be set before the first click, since opening and closing use it without a null check.
    panneau.panelBlocageCarte = &overlay;
    return panneau;
}

} // namespace semailles::frontend
