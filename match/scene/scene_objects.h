#pragma once

#include "platform/engine/geometry.h"

#include <functional>
#include <string>

namespace semailles::platform {
class GameObject;
}

namespace semailles::match {

// Small builders for the objects of the match scene. Positions are local to the parent.
platform::GameObject& placer(platform::GameObject& object, platform::Vec2 at, platform::Vec2 size);
platform::GameObject& image(platform::GameObject& parent, std::string nom, platform::Vec2 at, platform::Vec2 size,
                            std::string sprite, bool touchable = false);
platform::GameObject& label(platform::GameObject& parent, std::string nom, platform::Vec2 at, platform::Vec2 size,
                            float fontSize = 24);
// A button with its sprite and, when labelName is given, a centred label child of that name.
platform::GameObject& bouton(platform::GameObject& parent, std::string nom, platform::Vec2 at, platform::Vec2 size,
                             std::string sprite, std::string labelName, std::function<void()> onClick);

} // namespace semailles::match
