#pragma once

#include "platform/engine/component.h"

#include <string>

namespace semailles::platform {
class Image;
class Text;
} // namespace semailles::platform

namespace semailles::frontend {

class AudioSource;

// The sound effects of a screen and its music and effects buttons. The buttons' state lasts
// for the run; "isMuteAll" carries the paused output across restarts.
class ClickSound : public platform::Component {
public:
    std::string sound = "sound", sound2 = "sound2", sound3 = "sound3", sound4 = "sound4", sound5 = "sound5",
                sound6 = "sound6", sound7 = "sound7", sound8 = "sound8";
    // The buttons' pictures and the settings panel's labels; any may be absent.
    platform::Image* musicButtonImage = nullptr;
    platform::Image* effetButtonImage = nullptr;
    platform::Text* musiqueLabel = nullptr;
    platform::Text* languesLabel = nullptr;

    static constexpr const char* imageMusicOn = "eighth3";
    static constexpr const char* imageMusicOff = "muteMusique";
    static constexpr const char* imageEffetOn = "loudspeaker11";
    static constexpr const char* imageEffetOff = "muteEffet";
    // The match scene, where the music is the playlist on "AudioJeu".
    static constexpr const char* matchScene = "Jeu";
    static constexpr const char* matchMusicObject = "AudioJeu";
    static constexpr const char* cameraObject = "Main Camera";

    void start() override;

    void playSound();
    void playSoundApparitionTrou();
    void playSoundExplosion();
    void playSoundChrono();
    void playSoundTrouNonJouable();
    void playSoundCarte();
    void playSoundEclair();
    void playSoundBomb();

    // The music button, given the current scene's name.
    void stopMusique(const std::string& scene);
    // The effects button, given the name of the object whose source plays the effects.
    void stopEffet(const std::string& effectsObject);

    AudioSource* source() const { return source_; }

private:
    void applyMuteAll();
    void applyMusicState();
    AudioSource* musicSource(const std::string& scene) const;
    void showMusic(bool on);
    void showEffet(bool on);

    AudioSource* source_ = nullptr;
};

} // namespace semailles::frontend
