#pragma once

#include "platform/sdl/label_painter.h"

#include <string>
#include <vector>

namespace semailles::platform {
class Engine;
}

namespace semailles::platform::sdl {

struct LabelOverflow {
    std::string object;
    std::string text;
};

// The labels of the scene on screen, shown or hidden (a panel opens later), whose text does not fit
// its box even at the smallest size the renderer draws it.
std::vector<LabelOverflow> labelsThatOverflow(const Engine& engine, LabelPainter& labels);

} // namespace semailles::platform::sdl
