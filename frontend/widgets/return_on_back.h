#pragma once

#include "platform/engine/component.h"

#include <string>

namespace semailles::frontend {

// Goes to another scene, behind the loading screen, when the back key is pressed.
class ReturnOnBack : public platform::Component {
public:
    explicit ReturnOnBack(std::string scene) : scene_(std::move(scene)) {}
    void update() override;
    platform::Micros updateDue() const override { return platform::kNever; } // it reads only keys

private:
    std::string scene_;
};

} // namespace semailles::frontend
