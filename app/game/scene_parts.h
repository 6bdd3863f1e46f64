#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/ui/text.h"

#include <functional>
#include <string>

namespace semailles::app {

// Small builders shared by the screens made in code.
platform::GameObject& label(platform::GameObject& parent, const std::string& name, const std::string& text,
                            platform::Vec3 at, float fontSize, platform::Vec2 size = {1000, 0});
platform::GameObject& picture(platform::GameObject& parent, const std::string& name, const std::string& sprite,
                              platform::Vec3 at, platform::Vec2 size);
// A picture with a caption that runs `onClick` when tapped.
platform::GameObject& button(platform::GameObject& parent, const std::string& name, const std::string& caption,
                             platform::Vec3 at, platform::Vec2 size, std::function<void()> onClick);

} // namespace semailles::app
