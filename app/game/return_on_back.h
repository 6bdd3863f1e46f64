#pragma once

#include "platform/engine/component.h"

#include <string>

namespace semailles::app {

// Goes to another scene when the back key is pressed.
class ReturnOnBack : public platform::Component {
public:
    explicit ReturnOnBack(std::string scene) : scene_(std::move(scene)) {}
    void update() override;
    platform::Micros updateDue() const override { return platform::kNever; } // it reads only keys

private:
    std::string scene_;
};

} // namespace semailles::app
