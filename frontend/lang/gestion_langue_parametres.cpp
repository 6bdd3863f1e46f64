/*
 * Turns a press on a language button into a change of language for the whole screen. The choice is
 * recorded, the table rebuilt, then the labels and button tints are updated from it, so this order
 * must hold.
 */
#include "frontend/lang/gestion_langue_parametres.h"

#include "frontend/lang/keyed_text.h"
#include "frontend/lang/lang.h"
#include "frontend/lang/lang_state.h"
#include "frontend/lang/language_choice.h"
#include "frontend/lang/language_names.h"
#include "frontend/widgets/tints.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

namespace semailles::frontend {

void GestionLangueParametres::francais() {
    choisir(kFrench);
}
void GestionLangueParametres::anglais() {
    choisir(kEnglish);
}
void GestionLangueParametres::espagnol() {
    choisir(kSpanish);
}
void GestionLangueParametres::japonais() {
    choisir(kJapanese);
}
void GestionLangueParametres::russe() {
    choisir(kRussian);
}

void GestionLangueParametres::choisir(std::string_view languageName) {
    // Must come before the reload, which reads this value. The stored setting serves the next
    // runs, and also a first load that has not happened yet.
    engine().state<LangState>().langueChoisie = std::string(languageName);
    engine().settings().setString(kLangueChoisieKey, languageName);
    Lang::reload(engine());
    refreshLabels();
    // Every label of the screen shows the choice at once, the loading screen's too.
    refreshKeyedTexts(engine());
    markChosen();
}

void GestionLangueParametres::markChosen() {
    // Marking must not load the language: a choice made before the first lookup still decides it.
    if (!engine().state<LangState>().loaded) return;
    // File names are compared rather than language names, so names sharing one file mark the same
    // button.
    const std::string& inUse = engine().state<LangState>().fileInUse;
    for (auto& [image, name] : languageButtons)
        image->color = languageFileName(name) == inUse ? kChosenTint : platform::Color::white();
}

void GestionLangueParametres::refreshLabels() {
    const auto set = [this](platform::Text* label, std::string_view key) {
        if (label) label->text = Lang::Get(engine(), key);
    };
    set(textLangues, "game.langues");
    set(textChargement, "game.chargement");
    set(textMusiqueAndEffects, "game.musiqueandeffects");
}

} // namespace semailles::frontend
