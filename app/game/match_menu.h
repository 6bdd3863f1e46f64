#pragma once

#include "board/mode.h"
#include "board/plan.h"
#include "platform/engine/component.h"

#include <functional>
#include <utility>
#include <vector>

namespace semailles::platform {
class GameObject;
class Image;
} // namespace semailles::platform

namespace semailles::app {

// The classic match chooser of the start screen: one or two players, the layout, the variant,
// then the match scene.
class MatchMenu : public platform::Component {
public:
    bool seul = true;
    board::Plan plan = board::Plan::Base;
    board::Mode mode = board::Mode::NdiriNaMo;

    void awake() override;
    void jouer();
    // Shows which button of each row is chosen.
    void refresh();

private:
    friend void addMatchMenu(platform::GameObject& parent);
    std::vector<std::pair<platform::Image*, std::function<bool()>>> choices_;
};

void addMatchMenu(platform::GameObject& parent);

} // namespace semailles::app
