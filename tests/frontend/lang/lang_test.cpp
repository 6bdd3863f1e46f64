/*
 * Runs Lang::Get on a headless engine to check which file supplies the texts. The first call picks
 * a language, from the stored choice if there is one and otherwise from the device, then loads its
 * file, with English as the fallback. LangState keeps the name that was asked for even when
 * English is what was loaded. Settings and files must therefore be in place before that first
 * call.
 */
#include "frontend/lang/lang.h"

#include "frontend/lang/lang_state.h"
#include "frontend/lang/language_choice.h"
#include "lang_fixture.h"

#include <gtest/gtest.h>

namespace semailles::frontend {
namespace {

// Matches on the level and the file name alone, so the wording of the message can change freely.
bool loggedErrorAbout(platform::HeadlessDriver& driver, const std::string& fileName) {
    for (const auto& line : driver.log().lines)
        if (line.level == platform::LogLevel::Error && line.text.find(fileName) != std::string::npos) return true;
    return false;
}

TEST(Lang, DeviceLanguageWithoutAFileLoadsEnglishAndKeepsTheAskedName) {
    LangRun run("German");
    EXPECT_EQ(Lang::Get(run.engine(), "game.yes"), "Yes");
    EXPECT_EQ(run.engine().state<LangState>().langUtiliz, "German");
}

TEST(Lang, UsesTheDeviceLanguageWhenNothingWasChosen) {
    const std::pair<const char*, const char*> cases[] = {
        {"French", "Oui"}, {"English", "Yes"}, {"Spanish", "Sí"}, {"Japanese", "はい"}, {"Russian", "Да"}};
    for (const auto& [device, yes] : cases) {
        // A new run for each case, since a language already loaded in an engine would carry over
        // to the next one.
        LangRun run(device);
        EXPECT_EQ(Lang::Get(run.engine(), "game.yes"), yes) << device;
        EXPECT_EQ(run.engine().state<LangState>().langUtiliz, device);
    }
}

TEST(Lang, StoredChoiceOverridesTheDeviceLanguage) {
    LangRun run("Russian");
    run.driver->settings().setString(kLangueChoisieKey, "French");
    EXPECT_EQ(Lang::Get(run.engine(), "game.yes"), "Oui");
    EXPECT_EQ(run.engine().state<LangState>().langUtiliz, "French");
}

TEST(Lang, MissingKeyShowsTheKey) {
    LangRun run("English");
    EXPECT_EQ(Lang::Get(run.engine(), "game.map.zone"), "game.map.zone");
}

TEST(Lang, LivesInOnePersistentInstanceCreatedOnFirstUse) {
    LangRun run("English");
    // The check comes before the first Get because it is that call which creates the instance. The
    // second Get must then reuse it.
    EXPECT_TRUE(run.engine().findComponents<Lang>().empty());
    Lang::Get(run.engine(), "game.yes");
    Lang::Get(run.engine(), "game.yes");
    const auto instances = run.engine().findComponents<Lang>();
    ASSERT_EQ(instances.size(), 1u);
    EXPECT_EQ(&instances.front()->gameObject().scene(), &run.engine().persistentScene());
}

TEST(Lang, UnreadableOrMalformedFileFallsBackToEnglish) {
    // The empty string stands for a file that is absent, the second text lacks its closing
    // bracket, and "{}" is valid JSON but not an array.
    for (const char* frenchFile : {"", "[[\"game.yes\", \"Oui\"", "{}"}) {
        auto files = LangRun::defaultFiles();
        if (*frenchFile) files["lang.fr"] = frenchFile;
        else files.erase("lang.fr");
        LangRun run("French", files);
        EXPECT_EQ(Lang::Get(run.engine(), "game.yes"), "Yes") << frenchFile;
        EXPECT_EQ(run.engine().state<LangState>().langUtiliz, "French");
        // The fallback still shows a text, so the log is where the broken file can be noticed.
        EXPECT_TRUE(loggedErrorAbout(*run.driver, "lang.fr"));
    }
}

TEST(Lang, WithoutAnyReadableFileKeysShowAndNothingBreaks) {
    // With an empty map the English fallback cannot be read either, which leaves the key as the
    // text.
    LangRun run("English", {});
    EXPECT_EQ(Lang::Get(run.engine(), "game.yes"), "game.yes");
}

} // namespace
} // namespace semailles::frontend
