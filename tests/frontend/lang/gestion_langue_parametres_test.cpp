/*
 * Checks the language buttons of the settings panel. A press loads that language's table, stores
 * its name under kLangueChoisieKey and rewrites the panel's labels. The language noted in
 * LangState as the one in use is fixed earlier, by the first lookup or the first choice of the
 * run, and later presses leave it alone.
 */
#include "frontend/lang/gestion_langue_parametres.h"

#include "frontend/lang/lang.h"
#include "frontend/lang/lang_state.h"
#include "frontend/lang/language_choice.h"
#include "lang_fixture.h"
#include "platform/engine/ui/text.h"

#include <gtest/gtest.h>

namespace semailles::frontend {
namespace {

// The settings panel with its three labels.
struct SettingsPanel {
    // The engine's objects hold the components; this struct keeps plain pointers to them, valid
    // while the run lasts. The label fields are filled by hand, as a button writes into them.
    explicit SettingsPanel(platform::Engine& engine) {
        auto& panel = engine.createObject("PanelParametres");
        langues = &panel.createChild("TextLangues").addComponent<platform::Text>();
        chargement = &panel.createChild("TextChargement").addComponent<platform::Text>();
        musique = &panel.createChild("TextMusique").addComponent<platform::Text>();
        buttons = &panel.addComponent<GestionLangueParametres>();
        buttons->textLangues = langues;
        buttons->textChargement = chargement;
        buttons->textMusiqueAndEffects = musique;
    }
    platform::Text* langues;
    platform::Text* chargement;
    platform::Text* musique;
    GestionLangueParametres* buttons;
};

TEST(GestionLangueParametres, ButtonReloadsTheTableStoresTheChoiceAndRefreshesThePanel) {
    LangRun run("English");
    SettingsPanel panel(run.engine());
    EXPECT_EQ(Lang::Get(run.engine(), "game.yes"), "Yes");

    panel.buttons->francais();

    EXPECT_EQ(Lang::Get(run.engine(), "game.yes"), "Oui");
    EXPECT_EQ(run.driver->settings().getString(kLangueChoisieKey), "French");
    EXPECT_EQ(panel.langues->text, "Langues");
    EXPECT_EQ(panel.chargement->text, "Chargement");
    EXPECT_EQ(panel.musique->text, "Musique");
}

TEST(GestionLangueParametres, LanguageInUseStaysTheOneTheRunBeganIn) {
    LangRun run("Spanish");
    SettingsPanel panel(run.engine());
    // This lookup settles langUtiliz as Spanish; the press that follows changes the table and not
    // that value.
    EXPECT_EQ(Lang::Get(run.engine(), "game.yes"), "Sí");
    panel.buttons->russe();
    EXPECT_EQ(Lang::Get(run.engine(), "game.yes"), "Да");
    EXPECT_EQ(run.engine().state<LangState>().langUtiliz, "Spanish");
}

TEST(GestionLangueParametres, EachButtonLoadsItsLanguage) {
    using Press = void (GestionLangueParametres::*)();
    const std::tuple<Press, const char*, const char*> cases[] = {
        {&GestionLangueParametres::francais, "French", "Oui"},
        {&GestionLangueParametres::anglais, "English", "Yes"},
        {&GestionLangueParametres::espagnol, "Spanish", "Sí"},
        {&GestionLangueParametres::japonais, "Japanese", "はい"},
        {&GestionLangueParametres::russe, "Russian", "Да"},
    };
    for (const auto& [press, name, yes] : cases) {
        // German is none of the five languages tested, so a Yes in the right language can only
        // come from the press.
        LangRun run("German");
        SettingsPanel panel(run.engine());
        (panel.buttons->*press)();
        EXPECT_EQ(Lang::Get(run.engine(), "game.yes"), yes) << name;
        EXPECT_EQ(run.driver->settings().getString(kLangueChoisieKey), name);
    }
}

TEST(GestionLangueParametres, TheNextRunStartsInTheChosenLanguageWhateverTheDevice) {
    LangRun first("English");
    // The panel struct is a temporary, but its components stay with the engine.
    SettingsPanel(first.engine()).buttons->francais();

    LangRun next("Japanese");
    // Copying the key by hand stands for settings kept between two runs; it must be done before
    // the first lookup, which picks the language.
    next.driver->settings().setString(kLangueChoisieKey, first.driver->settings().getString(kLangueChoisieKey));
    EXPECT_EQ(Lang::Get(next.engine(), "game.yes"), "Oui");
    EXPECT_EQ(next.engine().state<LangState>().langUtiliz, "French");
}

TEST(GestionLangueParametres, ChoiceMadeBeforeTheFirstLookupIsTheRunsLanguage) {
    LangRun run("German");
    SettingsPanel panel(run.engine());
    // No lookup comes first here, so the choice replaces German as the run's language.
    panel.buttons->japonais();
    EXPECT_EQ(run.engine().state<LangState>().langUtiliz, "Japanese");
    EXPECT_EQ(Lang::Get(run.engine(), "game.yes"), "はい");
}

} // namespace
} // namespace semailles::frontend
