#pragma once

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

#include <array>

namespace semailles::app {

// Keeps one seed of the demo board travelling round the bottom side's track, a hole at a
// time, updating the two count labels and knocking as it lands.
class DemoSowing : public platform::Component {
public:
    std::array<std::array<int, 8>, 2> counts{};

    void start() override;

private:
    platform::Routine travel();
};

} // namespace semailles::app
