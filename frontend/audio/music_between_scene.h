#pragma once

#include "platform/engine/component.h"

namespace semailles::frontend {

class AudioSource;

// The main theme, kept playing across scene loads. The first one of the run stays; a later
// copy brought by another scene removes itself.
class MusicBetweenScene : public platform::Component {
public:
    void awake() override;

    void PlayMusic();
    void StopMusic();
    bool playing() const;

private:
    AudioSource* source_ = nullptr;
};

// Calls PlayMusic() on the main theme when its scene starts.
class ActiverMusicPrincipale : public platform::Component {
public:
    void start() override;
};

// Calls StopMusic() on the main theme when its scene starts.
class StopMusicPrincipale : public platform::Component {
public:
    void start() override;
};

} // namespace semailles::frontend
