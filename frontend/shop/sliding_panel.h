#pragma once

#include "platform/engine/geometry.h"
#include "platform/engine/routine.h"

namespace semailles::platform {
class GameObject;
}

namespace semailles::frontend {

// A panel that slides in over a blocking background from below the screen, and back out.
struct SlidingPanel {
    platform::GameObject* fondBloquant = nullptr;
    platform::GameObject* panel = nullptr;
    platform::Vec3 shownAt{0, 0, 0};
    platform::Vec3 hiddenAt{0, 760, 0};

    void show(double seconds) const;
    // Slides back, and hides the panel `hideAfter` seconds after the slide began.
    platform::Routine hide(double seconds, double hideAfter) const;
};

} // namespace semailles::frontend
