/*
 * Builds the language part of the settings panel as a small tree of objects under the parent and
 * hands back its manager. The title is looked up by key through Lang, while the button captions
 * are fixed strings that stay the same whatever language is loaded. One table ties each button's
 * object name, caption, language name and manager method together, and a single loop turns its
 * rows into buttons.
 */
#include "frontend/lang/language_panel.h"

#include "frontend/lang/gestion_langue_parametres.h"
#include "frontend/lang/keyed_text.h"
#include "frontend/lang/lang.h"
#include "frontend/lang/language_names.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

#include <array>
#include <string>

namespace semailles::frontend {

using namespace platform;

GestionLangueParametres& addLanguagePanel(GameObject& parent) {
    auto& panel = parent.createChild("PanelLangues");
    panel.transform.size = {760, 140};
    auto& title = panel.createChild("TextLangues");
    title.transform.position = {0, -40, 0};
    title.transform.size = {760, 40};
    auto& titleText = title.addComponent<Text>(Lang::Get(parent.engine(), "game.langues"));
    title.addComponent<KeyedText>("game.langues");

    auto& manager = panel.addComponent<GestionLangueParametres>();
    manager.textLangues = &titleText;
    struct Choice {
        const char* object;
        const char* caption;
        std::string_view language;
        void (GestionLangueParametres::*choose)();
    };
    // The order of the rows is the order of the buttons from left to right.
    constexpr std::array<Choice, 5> choices{{
        {"BtnFrancais", "Français", kFrench, &GestionLangueParametres::francais},
        {"BtnAnglais", "English", kEnglish, &GestionLangueParametres::anglais},
        {"BtnEspagnol", "Español", kSpanish, &GestionLangueParametres::espagnol},
        {"BtnJaponais", "日本語", kJapanese, &GestionLangueParametres::japonais},
        {"BtnRusse", "Русский", kRussian, &GestionLangueParametres::russe},
    }};
    for (std::size_t i = 0; i < choices.size(); ++i) {
        auto& button = panel.createChild(choices[i].object);
        // The centres run from -300 to 300: i = 0 gives -300, i = 2 gives 0, i = 4 gives 300. With
        // a width of 140, neighbours are 10 apart.
        button.transform.position = {-300.0f + 150.0f * static_cast<float>(i), 30, 0};
        button.transform.size = {140, 48};
        manager.languageButtons.emplace_back(&button.addComponent<Image>("ui/button"),
                                             std::string(choices[i].language));
        auto& caption = button.createChild("Text");
        caption.transform.size = {140, 48};
        caption.addComponent<Text>(choices[i].caption).fontSize = 22;
        // The table is a local of this function and the handler outlives it, so the handler gets
        // its own copy of the method pointer.
        auto choose = choices[i].choose;
        button.addComponent<Button>().onClickHandlers.addListener(
            [&manager, choose] { (manager.*choose)(); });
    }
    return manager;
}

} // namespace semailles::frontend
