/*
 * Follows the two audio switches from a button press to what is heard, stored and drawn. Each test
 * opens a scene, calls ClickSound as the buttons would, then compares the recorded audio events
 * with the settings, the shared flags and the button sprites. Music and effects have separate
 * flags, yet both switches pause all audio and write the same mute setting. Clips last one second
 * of virtual time on the recorder, so tests about overlapping sounds advance the clock by hand.
 */
#include "audio_scene.h"

#include "frontend/audio/audio_flags.h"
#include "progress/settings_keys.h"

#include <gtest/gtest.h>

namespace semailles::frontend {
namespace {

using namespace test;
using Action = platform::RecordingAudio::Action;
namespace keys = progress::keys;

class ClickSoundTest : public ::testing::Test {
protected:
    // The frame after the load lets the components start before a test presses anything.
    void open(const char* scene = "Menu") {
        registerAudioScenes(driver.engine());
        ASSERT_TRUE(driver.loadScene(scene));
        driver.frames(1);
    }
    AudioSource& camera() { return *driver.find(ClickSound::cameraObject)->getComponent<AudioSource>(); }
    // Lists only one-shot sounds, in order, which leaves out the music started by the scene.
    std::vector<std::string> effects() {
        std::vector<std::string> clips;
        for (const auto& e : driver.audio().events())
            if (e.action == Action::PlayOneShot) clips.push_back(e.clip);
        return clips;
    }
    platform::HeadlessDriver driver;
};

TEST_F(ClickSoundTest, ASceneStartsItsMusicWithBothButtonsOn) {
    open();
    EXPECT_TRUE(camera().isPlaying());
    EXPECT_FALSE(driver.audio().pausedAll());
    EXPECT_EQ(sprite(driver, "MusicButton"), ClickSound::imageMusicOn);
    EXPECT_EQ(sprite(driver, "EffetButton"), ClickSound::imageEffetOn);
}

TEST_F(ClickSoundTest, MusicSwitchedOffStaysOffAfterARestart) {
    open();
    // The call toggles: the first one turns the music off and a second one turns it on again. The
    // pause, the stored setting, the playlist's pause flag and the sprite have to change together.
    clickSound(driver).stopMusique("Menu");
    EXPECT_TRUE(driver.audio().pausedAll());
    EXPECT_EQ(driver.settings().getString(keys::isMuteAll), "true");
    EXPECT_TRUE(driver.engine().state<PlaylistState>().estEnPause);
    EXPECT_EQ(sprite(driver, "MusicButton"), ClickSound::imageMusicOff);

    // A new run: the flags start on again, only the stored setting remains.
    platform::HeadlessDriver restarted;
    // Only this setting is carried over to the second driver, so the silence and the "off" sprite
    // there can come from nothing else.
    restarted.settings().setString(keys::isMuteAll, driver.settings().getString(keys::isMuteAll));
    registerAudioScenes(restarted.engine());
    ASSERT_TRUE(restarted.loadScene("Menu"));
    restarted.frames(1);
    EXPECT_TRUE(restarted.audio().pausedAll());
    EXPECT_EQ(sprite(restarted, "MusicButton"), ClickSound::imageMusicOff);
}

TEST_F(ClickSoundTest, MusicButtonTogglesBackOn) {
    open();
    clickSound(driver).stopMusique("Menu");
    clickSound(driver).stopMusique("Menu");
    EXPECT_FALSE(driver.audio().pausedAll());
    EXPECT_EQ(driver.settings().getString(keys::isMuteAll), "false");
    EXPECT_TRUE(driver.engine().state<AudioFlags>().isMusiqueEnableS);
    EXPECT_FALSE(driver.engine().state<PlaylistState>().estEnPause);
    EXPECT_EQ(sprite(driver, "MusicButton"), ClickSound::imageMusicOn);
    EXPECT_TRUE(camera().isPlaying());
}

TEST_F(ClickSoundTest, EffectsButtonMutesTheNamedSourceAndKeepsBothFlagsEqual) {
    open();
    auto& flags = driver.engine().state<AudioFlags>();
    // The first press turns effects off and the second turns them on. Despite its name,
    // isEffetIsDesabled is true while effects are on, the same value as isEffetEnableS.
    for (bool expectedOn : {false, true}) {
        clickSound(driver).stopEffet("Sons");
        EXPECT_EQ(flags.isEffetEnableS, expectedOn);
        EXPECT_EQ(flags.isEffetIsDesabled, expectedOn);
        EXPECT_EQ(clickSound(driver).source()->mute(), !expectedOn);
        EXPECT_EQ(driver.audio().pausedAll(), !expectedOn);
        EXPECT_EQ(driver.settings().getString(keys::isMuteAll), expectedOn ? "false" : "true");
        EXPECT_EQ(sprite(driver, "EffetButton"), expectedOn ? ClickSound::imageEffetOn : ClickSound::imageEffetOff);
    }
}

TEST_F(ClickSoundTest, OnlyTheButtonClickListensToTheEffectsSwitch) {
    open();
    clickSound(driver).stopEffet("Sons");
    struct Case {
        void (ClickSound::*play)();
        const char* clip; // nullptr: nothing plays
    };
    // Played with effects switched off: playSound() checks the switch and stays silent, while the
    // other six still send their clip to the audio device.
    const Case cases[] = {
        {&ClickSound::playSound, nullptr},          {&ClickSound::playSoundApparitionTrou, "sound2"},
        {&ClickSound::playSoundExplosion, "sound3"}, {&ClickSound::playSoundTrouNonJouable, "sound5"},
        {&ClickSound::playSoundCarte, "sound6"},     {&ClickSound::playSoundEclair, "sound7"},
        {&ClickSound::playSoundBomb, "sound8"},
    };
    for (const Case& c : cases) {
        // Counting before and after isolates the sound of this case, since effects() returns
        // everything played since the scene opened.
        auto before = effects().size();
        (clickSound(driver).*c.play)();
        auto after = effects();
        if (!c.clip) {
            EXPECT_EQ(after.size(), before);
        } else {
            ASSERT_EQ(after.size(), before + 1) << c.clip;
            EXPECT_EQ(after.back(), c.clip);
        }
        driver.advance(2); // let the clip end
    }
}

TEST_F(ClickSoundTest, ClickPlaysWhileEffectsAreOn) {
    open();
    clickSound(driver).playSound();
    EXPECT_EQ(effects(), std::vector<std::string>{"sound"});
}

TEST_F(ClickSoundTest, UnplayableHoleSoundTurnsTheSourceDown) {
    open();
    clickSound(driver).playSoundTrouNonJouable();
    // The last event belongs to the sound just played, which gives the id of its source.
    auto id = driver.audio().events().back().source;
    EXPECT_FLOAT_EQ(driver.audio().volume(id), 0.2f);
}

TEST_F(ClickSoundTest, ClockIsNotRestartedWhileItTicks) {
    open();
    auto& click = clickSound(driver);
    click.playSoundChrono();
    driver.advance(0.5);
    // Half a second in, the clip is still running and the call is ignored. After another half
    // second it has ended, so the third call plays it again: two plays from three calls.
    click.playSoundChrono();
    EXPECT_EQ(effects().size(), 1u);
    driver.advance(0.5); // the clip has run its full second
    click.playSoundChrono();
    EXPECT_EQ(effects().size(), 2u);
}

TEST_F(ClickSoundTest, MatchSceneMusicIsThePlaylist) {
    open(ClickSound::matchScene);
    // The scene name passed in selects the music to pause: here the playlist's source, as this
    // scene has no camera music.
    clickSound(driver).stopMusique(ClickSound::matchScene);
    auto* audioJeu = driver.find(ClickSound::matchMusicObject)->getComponent<AudioSource>();
    EXPECT_EQ(driver.audio().events().back().action, Action::Pause);
    EXPECT_FALSE(driver.audio().audible(driver.audio().events().back().source));
    EXPECT_TRUE(audioJeu->isPlaying()); // held, not over
}

} // namespace
} // namespace semailles::frontend
