/*
 * Tests the two kinds of music: the playlist of a match and the main theme that lives on between
 * scenes. The playlist moves to its next clip when the current one ends and must stand still while
 * the music button holds it. The theme's object outlives a scene load, so each new scene brings a
 * copy that has to give way to it. Starter objects in the scenes start or stop the theme.
 */
#include "audio_scene.h"

#include "frontend/audio/audio_flags.h"
#include "frontend/audio/music_between_scene.h"

#include <gtest/gtest.h>

namespace semailles::frontend {
namespace {

using namespace test;

class PlaylistTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerAudioScenes(driver.engine());
        ASSERT_TRUE(driver.loadScene(ClickSound::matchScene));
        driver.frames(1);
        // Turns the component handle into a plain pointer, valid until the match scene is
        // unloaded.
        source = &*driver.find(ClickSound::matchMusicObject)->getComponent<AudioSource>();
    }
    std::vector<std::string> played() {
        // The first recorded event comes from the playlist's source, since it is the first thing
        // to play in this scene.
        return driver.audio().clipsPlayed(driver.audio().events().front().source);
    }
    platform::HeadlessDriver driver;
    AudioSource* source = nullptr;
};

TEST_F(PlaylistTest, PlaysItsClipsInOrderAndLoops) {
    // Three clips fill the first three seconds and the fourth play is under way at 3.5, so the
    // index is back at 0.
    driver.advance(3.5); // each clip lasts one second on the recorder
    EXPECT_EQ(played(), (std::vector<std::string>{"jeu1", "jeu2", "jeu3", "jeu1"}));
    EXPECT_EQ(driver.engine().state<PlaylistState>().indexSonEnCours, 0);
}

TEST_F(PlaylistTest, AsksForAFrameWhenItsTuneEndsAndNoneBefore) {
    auto& playlist = *driver.find(ClickSound::matchMusicObject)->getComponent<MultipleSong>();
    const platform::Micros now = driver.engine().realNow();
    // updateDue() gives the moment the playlist next needs a frame. An engine that sleeps until
    // then would miss the change of clip if it were too late, and would wake for nothing if it
    // were too early.
    const platform::Micros ends = playlist.updateDue(); // the recorder's clips last a second
    EXPECT_GT(ends, now + platform::toMicros(0.9));
    EXPECT_LE(ends, now + platform::toMicros(1));
    driver.advance(0.4);
    // The due time is a fixed moment, not a remaining delay, so it does not move as the clock
    // advances.
    EXPECT_EQ(playlist.updateDue(), ends);
    clickSound(driver).stopMusique(ClickSound::matchScene);
    // A paused tune has no known end, so no frame is asked for.
    EXPECT_EQ(playlist.updateDue(), platform::kNever);
}

TEST_F(PlaylistTest, WaitsWhileTheMusicButtonHasPausedIt) {
    clickSound(driver).stopMusique(ClickSound::matchScene);
    driver.advance(5);
    // Five seconds would be enough for the whole list, yet no clip is added while paused: a held
    // source must not be taken for one that has finished.
    EXPECT_EQ(played(), std::vector<std::string>{"jeu1"});
    clickSound(driver).stopMusique(ClickSound::matchScene);
    // The first clip finishes what was left of its second, then the next one starts; 1.5 seconds
    // is too short to reach the third.
    driver.advance(1.5);
    EXPECT_EQ(played(), (std::vector<std::string>{"jeu1", "jeu2"}));
}

TEST_F(PlaylistTest, StartsAgainFromTheFirstClipWhenTheMatchSceneReopens) {
    // Leaves the playlist on its second clip, so a position kept from the old scene would show up
    // as "jeu2" after the reload.
    driver.advance(1.5);
    ASSERT_TRUE(driver.loadScene(ClickSound::matchScene));
    driver.frames(1);
    auto clips = driver.audio().clipsPlayed(driver.audio().events().back().source);
    EXPECT_EQ(clips.front(), "jeu1");
}

// Both scenes contain their own theme object; they differ only in the starter, which plays the
// theme in "Menu" and stops it in "Jeu".
class MainThemeTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver.engine().registry().add("Menu", [](platform::Scene& s) {
            // Starter first: a root kept across loads leaves the scene while the roots wake.
            s.createObject("Starter").addComponent<ActiverMusicPrincipale>();
            s.createObject("Music").addComponent<MusicBetweenScene>();
        });
        driver.engine().registry().add("Jeu", [](platform::Scene& s) {
            // Starter first: a root kept across loads leaves the scene while the roots wake.
            s.createObject("Starter").addComponent<StopMusicPrincipale>();
            s.createObject("Music").addComponent<MusicBetweenScene>();
        });
    }
    std::vector<MusicBetweenScene*> themes() { return driver.engine().findComponents<MusicBetweenScene>(); }
    platform::HeadlessDriver driver;
};

TEST_F(MainThemeTest, KeepsPlayingAcrossMenusWithoutRestartingAndStopsForTheMatch) {
    ASSERT_TRUE(driver.loadScene("Menu"));
    driver.frames(1);
    ASSERT_EQ(themes().size(), 1u);
    EXPECT_TRUE(themes().front()->playing());
    // Remembers how often the theme has been started. The same count after the second load shows
    // that it played on without starting over.
    auto plays = driver.audio().clipsPlayed(driver.audio().events().front().source).size();

    ASSERT_TRUE(driver.loadScene("Menu"));
    driver.frames(1);
    ASSERT_EQ(themes().size(), 1u) << "the copy in the new scene removes itself";
    EXPECT_EQ(driver.audio().clipsPlayed(driver.audio().events().front().source).size(), plays);

    ASSERT_TRUE(driver.loadScene("Jeu"));
    driver.frames(1);
    ASSERT_EQ(themes().size(), 1u);
    // The theme object survives the match scene but is silent there.
    EXPECT_FALSE(themes().front()->playing());
}

} // namespace
} // namespace semailles::frontend
