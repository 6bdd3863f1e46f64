// The music as the player hears it: the main theme in the menus, the match's own tunes in "Jeu".
#include "app/game/game_wiring.h"
#include "english_texts.h"
#include "frontend/audio/audio_source.h"
#include "frontend/audio/click_sound.h"
#include "platform/headless/headless_driver.h"
#include "progress/settings_keys.h"

#include <gtest/gtest.h>

namespace semailles::app {
namespace {

using namespace platform;

frontend::AudioSource* sourceOn(HeadlessDriver& driver, const char* object) {
    GameObject* found = driver.find(object);
    return found ? found->getComponent<frontend::AudioSource>() : nullptr;
}

TEST(MatchMusic, TheMatchStopsTheThemeAndPlaysItsTunesInTurn) {
    HeadlessDriver driver; // each clip lasts a second on the recorder
    wireGame(driver.engine(), SEMAILLES_SOURCE_ASSETS, Device::recording());
    useEnglishTexts(driver.engine());
    driver.engine().settings().setString(progress::keys::hommage, "done");
    ASSERT_TRUE(driver.loadScene("Main Menu"));
    driver.frames(1);
    frontend::AudioSource* theme = sourceOn(driver, "Music");
    ASSERT_NE(theme, nullptr);
    EXPECT_TRUE(theme->isPlaying());

    ASSERT_TRUE(driver.loadScene("Jeu"));
    driver.frames(1);
    EXPECT_FALSE(theme->isPlaying());
    frontend::AudioSource* tunes = sourceOn(driver, frontend::ClickSound::matchMusicObject);
    ASSERT_NE(tunes, nullptr);
    EXPECT_EQ(tunes->clip, "jeu1");
    EXPECT_TRUE(tunes->isPlaying());
    driver.advance(1.5);
    EXPECT_EQ(tunes->clip, "jeu2");
    EXPECT_TRUE(tunes->isPlaying());
}

} // namespace
} // namespace semailles::app
