#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/ui/text.h"

#include <functional>
#include <string>

namespace semailles::frontend {

// Small builders shared by the screens made in code.
platform::GameObject& label(platform::GameObject& parent, const std::string& name, const std::string& text,
                            platform::Vec3 at, float fontSize, platform::Vec2 size = {1000, 0});
platform::GameObject& picture(platform::GameObject& parent, const std::string& name,
                              const std::string& sprite, platform::Vec3 at, platform::Vec2 size);
// A picture with a caption that runs `onClick` when tapped.
platform::GameObject& button(platform::GameObject& parent, const std::string& name,
                             const std::string& caption, platform::Vec3 at, platform::Vec2 size,
                             std::function<void()> onClick);

} // namespace semailles::frontend

namespace semailles::frontend {

// The screens' colours: dark ink on the light panels and buttons, cream on the wood.
inline constexpr platform::Color kInk{0.23f, 0.13f, 0.06f, 1};
inline constexpr platform::Color kCream{0.99f, 0.95f, 0.86f, 1};

// A label that shows the text of `key` in the current language, now and after a language choice.
platform::GameObject& keyedLabel(platform::GameObject& parent, const std::string& name,
                                 const std::string& key, platform::Vec3 at, float fontSize,
                                 platform::Vec2 size, platform::Color color = kCream);
// A button captioned by a key.
platform::GameObject& keyedButton(platform::GameObject& parent, const std::string& name,
                                  const std::string& key, platform::Vec3 at, platform::Vec2 size,
                                  std::function<void()> onClick);
// A screen's root object on the wooden background, its children placed from the centre.
platform::GameObject& screenRoot(platform::Scene& scene, const std::string& name,
                                 const std::string& sprite = "ui/fond");
// A panel on a dim cover that takes every touch behind it; hidden until shown.
platform::GameObject& modalPanel(platform::GameObject& parent, const std::string& name, platform::Vec2 size);
// A button that leads to a scene: shown disabled while the game has no such scene yet.
platform::GameObject& sceneButton(platform::GameObject& parent, const std::string& name,
                                  const std::string& key, platform::Vec3 at, platform::Vec2 size,
                                  const std::string& scene, std::function<void()> onClick);
// Disables a button whose screen is still to come, with a padlock on it.
void markUnavailable(platform::GameObject& button);

} // namespace semailles::frontend
