#pragma once

#include "platform/engine/engine.h"

#include <string>

namespace semailles::platform {

// The picture shown half a turn round, for a player who sees the board from the far side (a phone turned to
// landscape-right): the window, screenshots and the terminal read it. It holds only in the scene it was
// turned in, so that leaving a match by any way shows the next screen upright.
struct PictureTurn {
    std::string scene; // empty: upright
};

inline void turnPicture(Engine& engine, bool turned) {
    engine.state<PictureTurn>().scene = turned ? engine.activeScene().name() : std::string();
}

inline bool pictureTurned(Engine& engine) {
    const std::string& scene = engine.state<PictureTurn>().scene;
    return !scene.empty() && scene == engine.activeScene().name();
}

} // namespace semailles::platform
