/*
 * Builds small scenes for the audio tests and gives short access to their parts. A test registers
 * the scenes on its engine, loads one by name, then uses the helpers to reach the ClickSound or
 * read a button's sprite. Both scenes share the same buttons and differ only in where the music
 * plays.
 */
#pragma once

#include "frontend/audio/audio_source.h"
#include "frontend/audio/click_sound.h"
#include "frontend/audio/multiple_song.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/image.h"
#include "platform/headless/headless_driver.h"

namespace semailles::frontend::test {

// A screen with a camera playing music, the two audio buttons and a ClickSound; the match
// scene "Jeu" has its playlist on "AudioJeu" instead.
inline void registerAudioScenes(platform::Engine& engine) {
    auto build = [](platform::Scene& scene, bool match) {
        auto& root = scene.createObject("Canvas");
        auto& musicButton = root.createChild("MusicButton");
        auto& effetButton = root.createChild("EffetButton");
        auto& sounds = root.createChild("Sons");
        if (match) {
            auto& audioJeu = scene.createObject(ClickSound::matchMusicObject);
            audioJeu.addComponent<AudioSource>();
            audioJeu.addComponent<MultipleSong>().songs = {"jeu1", "jeu2", "jeu3"};
        } else {
            auto& camera = scene.createObject(ClickSound::cameraObject);
            camera.addComponent<AudioSource>().clip = "menu";
        }
        auto& click = sounds.addComponent<ClickSound>();
        // ClickSound holds plain pointers to images on other objects of the same scene, so they
        // are valid only while that scene is loaded.
        click.musicButtonImage = &musicButton.addComponent<platform::Image>();
        click.effetButtonImage = &effetButton.addComponent<platform::Image>();
    };
    engine.registry().add("Menu", [build](platform::Scene& s) { build(s, false); });
    engine.registry().add(ClickSound::matchScene, [build](platform::Scene& s) { build(s, true); });
}

// Needs one of the two scenes to be loaded, since the result of find() is used unchecked. Ask
// again after each load rather than keeping the reference.
inline ClickSound& clickSound(platform::HeadlessDriver& driver) {
    return *driver.find("Sons")->getComponent<ClickSound>();
}

// The sprite name is how the tests see whether a button is drawn as on or off.
inline std::string sprite(platform::HeadlessDriver& driver, const char* button) {
    return driver.find(button)->getComponent<platform::Image>()->sprite;
}

} // namespace semailles::frontend::test
