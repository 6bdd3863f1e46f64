#pragma once

#include "platform/engine/component.h"

#include <string>
#include <vector>

namespace semailles::frontend {

class AudioSource;

// The match scene's playlist: plays its clips in order, round and round, on its object's
// source, unless the music button paused it.
class MultipleSong : public platform::Component {
public:
    std::vector<std::string> songs;

    void awake() override;
    void start() override;
    void update() override;
    // Due when the tune should end, then twice a second until it has (output paused meanwhile
    // holds it back), and never while the playlist is paused: a window waiting for the player need
    // not wake every frame for a tune that lasts minutes.
    platform::Micros updateDue() const override;

private:
    AudioSource* source_ = nullptr;
    platform::Micros tuneEnds_ = 0; // on the real clock
};

} // namespace semailles::frontend
