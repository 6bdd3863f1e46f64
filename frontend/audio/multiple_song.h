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

private:
    AudioSource* source_ = nullptr;
};

} // namespace semailles::frontend
