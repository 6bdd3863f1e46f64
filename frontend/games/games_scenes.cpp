/*
 * Registers builders for the leaderboards screen and the achievements screen, each run when its
 * scene is built. A builder creates the root, adds the screen's component to it, lays out the
 * labels and hands the component pointers to the texts that it fills later. Fixed captions go
 * through translation keys, while labels filled at run time start empty. Both screens end with the
 * same way back to the hub and the main theme.
 */
#include "frontend/games/games_scenes.h"

#include "frontend/games/tableau_classements.h"
#include "frontend/games/tableau_reussites.h"
#include "frontend/lang/keyed_text.h"
#include "frontend/menus/scene_names.h"
#include "frontend/menus/sound_buttons.h"
#include "frontend/scenes/scene_loading.h"
#include "frontend/widgets/return_on_back.h"
#include "frontend/widgets/screen_parts.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/text.h"

namespace semailles::frontend {

using namespace platform;

namespace {

Text* textOf(GameObject& object) {
    return object.getComponent<Text>();
}

// The on-screen button and the back key lead to the same scene. The click handler keeps a pointer
// to the engine because it runs long after this function has returned.
void backToHub(GameObject& root) {
    Engine* engine = &root.engine();
    keyedButton(root, "BtnRetour", "game.back", {480, 310, 0}, {240, 60},
                [engine] { loadScene(*engine, kSceneMap); });
    root.addComponent<ReturnOnBack>(kSceneMap);
}

void registerClassements(Engine& engine, const GamesIds& ids) {
    // The ids are captured by copy: the builder runs after registration has returned, when the
    // caller's reference may no longer be valid.
    engine.registry().add(kSceneClassements, [ids](Scene& scene) {
        auto& root = screenRoot(scene, "_GM");
        auto& tableau = root.addComponent<TableauClassements>(ids);
        // The button handlers need a pointer that outlives this builder; the component sits on the
        // same root as the buttons that call it.
        TableauClassements* t = &tableau;
        keyedLabel(root, "TextTitreClassements", "game.stats.classement", {0, -320, 0}, 38, {700, 56});
        auto& bandeau = picture(root, "BandeauClassement", "ui/panel", {0, -250, 0}, {560, 64});
        tableau.textNom = textOf(label(bandeau, "TextNomClassement", "", {0, 0, 0}, 28, {500, 50}));
        tableau.textNom->color = kInk;
        keyedButton(root, "BtnClassementPrecedent", "game.jeux.precedent", {-420, -250, 0}, {200, 60},
                    [t] { t->precedent(); });
        keyedButton(root, "BtnClassementSuivant", "game.jeux.suivant", {420, -250, 0}, {200, 60},
                    [t] { t->suivant(); });
        auto& liste = picture(root, "ListeClassement", "ui/panel", {0, -10, 0}, {1160, 420});
        for (int i = 0; i < TableauClassements::kRows; ++i) {
            // Two columns of ten, with y growing downwards. Row 0 is at (-290, -165), row 9 at
            // (-290, 168), and row 10 starts the right column at (290, -165).
            const float x = i < 10 ? -290 : 290;
            // Inside the panel's frame: the first row below its top line, the tenth above its bottom one.
            const float y = -165 + 37 * static_cast<float>(i % 10);
            const std::string n = std::to_string(i + 1);
            // Builds one text of the current row, with dx measured from the middle of its column.
            // The row number is added to the name, so row 0 gives TextRang1, TextJoueur1 and
            // TextScore1.
            auto cell = [&](const std::string& name, float dx, float width) {
                Text* text = textOf(label(liste, name + n, "", {x + dx, y, 0}, 24, {width, 36}));
                text->color = kInk;
                return text;
            };
            auto& ligne = tableau.lignes[static_cast<std::size_t>(i)];
            ligne.rang = cell("TextRang", -190, 70);
            ligne.joueur = cell("TextJoueur", 0, 300);
            ligne.score = cell("TextScore", 190, 130);
        }
        // Lies in the middle of the list and serves for both the loading message and the empty
        // board, while the rows hold no text.
        tableau.textVide = textOf(label(liste, "TextClassementVide", "", {0, 0, 0}, 26, {900, 40}));
        tableau.textVide->color = kInk;
        tableau.textMonRang = textOf(label(root, "TextMonRang", "", {-120, 240, 0}, 28, {900, 50}));
        backToHub(root);
        addMainTheme(scene);
    });
}

void registerReussites(Engine& engine, const GamesIds& ids) {
    engine.registry().add(kSceneReussites, [ids](Scene& scene) {
        auto& root = screenRoot(scene, "_GM");
        auto& tableau = root.addComponent<TableauReussites>(ids);
        keyedLabel(root, "TextTitreReussites", "game.stats.reussites", {0, -320, 0}, 38, {700, 56});
        tableau.textCompte = textOf(label(root, "TextCompteReussites", "", {480, -320, 0}, 30, {220, 50}));
        // Eight cards on the left and seven on the right. Card 7 ends the left column at y = -250
        // + 72 * 7 = 254, and card 8 starts again at -250 on the right. Cards are 66 high at a
        // step of 72, which leaves a gap of 6.
        for (std::size_t i = 0; i < TableauReussites::kReussites.size(); ++i) {
            const float x = i < 8 ? -310 : 310;
            const float y = -250 + 72 * static_cast<float>(i % 8);
            const std::string n = std::to_string(i + 1);
            // The explicit std::string makes the + a concatenation, since two C strings cannot be
            // added. The same key with ".description" appended gives the second line of the card.
            const std::string key = std::string("game.jeux.reussite.") + TableauReussites::kReussites[i].key;
            auto& carte = picture(root, "Reussite" + n, "ui/panel", {x, y, 0}, {600, 66});
            // Title, description and state keep inside the card's frame (about 25 in from each side).
            auto& titre = keyedLabel(carte, "TextTitreReussite" + n, key, {-65, -14, 0}, 22, {410, 30}, kInk);
            // The bold tags are set beside the key, because the key itself must stay exactly as
            // the translations know it.
            titre.getComponent<KeyedText>()->prefix = "<b>";
            titre.getComponent<KeyedText>()->suffix = "</b>";
            keyedLabel(carte, "TextDescriptionReussite" + n, key + ".description", {-65, 14, 0}, 17,
                       {410, 28}, kInk);
            // Slot i belongs to kReussites[i], so the state labels must be stored in the order of
            // that table.
            tableau.etats[i] = textOf(label(carte, "TextEtatReussite" + n, "", {205, 0, 0}, 20, {110, 50}));
            tableau.etats[i]->color = kInk;
        }
        backToHub(root);
        addMainTheme(scene);
    });
}

} // namespace

void registerGamesScenes(Engine& engine, const GamesIds& ids) {
    registerClassements(engine, ids);
    registerReussites(engine, ids);
}

} // namespace semailles::frontend
