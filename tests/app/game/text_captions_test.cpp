/*
 * Checks the words put in place of pictures and around bare numbers: a button's object name gives
 * a caption, and a known label's number gets its meaning in front. Both lookups are run after
 * useEnglishTexts(), because the expected words are English.
 */
#include "app/game/terminal/text_captions.h"

#include "english_texts.h"

#include "platform/headless/headless_driver.h"

#include <gtest/gtest.h>

namespace semailles::app {
namespace {

TEST(TextCaptionsTest, PictureButtonsGetAWordAndOthersNothing) {
    platform::HeadlessDriver driver;
    useEnglishTexts(driver.engine());
    EXPECT_EQ(pictureButtonCaption(driver.engine(), "BoutonPause"), "Pause");
    EXPECT_EQ(pictureButtonCaption(driver.engine(), "BoutonUndo"), "Undo");
    EXPECT_EQ(pictureButtonCaption(driver.engine(), "BoutonInconnu"), std::nullopt);
}

TEST(TextCaptionsTest, OnlyBareNumbersOfKnownLabelsAreExplained) {
    struct Case {
        const char* object;
        const char* text;
        const char* shown;
    };
    // The number must be the whole text: "120" becomes "Gold: 120", while "120 gold", an empty
    // text and a number under "Titre" come back unchanged.
    const Case cases[] = {
        {"TextGold", "120", "Gold: 120"}, {"TextGold", "0", "Gold: 0"}, {"TextGold", "120 gold", "120 gold"},
        {"TextGold", "", ""},             {"Titre", "7", "7"},           {"Titre", "Bienvenue", "Bienvenue"},
    };
    platform::HeadlessDriver driver;
    useEnglishTexts(driver.engine());
    for (const Case& c : cases) EXPECT_EQ(numberWithMeaning(driver.engine(), c.object, c.text), c.shown) << c.object << " " << c.text;
}

} // namespace
} // namespace semailles::app
