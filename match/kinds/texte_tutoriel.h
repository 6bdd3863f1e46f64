#pragma once

#include "platform/engine/routine.h"

#include <functional>
#include <string>

namespace semailles::platform {
class GameObject;
class Text;
} // namespace semailles::platform

namespace semailles::match {

// How long the next button stays hidden after each tutorial text, so that no step is skipped by tapping fast.
inline constexpr double kLectureTutoriel = 4;

// A tutorial text: shown whole at once, the next button hidden while it is read, then the scene's follow-up.
platform::Routine afficherTexteTutoriel(platform::Text* label, platform::GameObject* btnSuite,
                                        std::string texte, std::function<void()> suite);

} // namespace semailles::match
