#pragma once

#include <string>

namespace semailles::platform {
class GameObject;
class Scene;
} // namespace semailles::platform

namespace semailles::frontend {

class ClickSound;

// The music and effects buttons ("BoutonMusique", "BoutonEffets") of a menu scene, with the
// effects' holder "Sons", under `parent` at `at`.
ClickSound& addSoundButtons(platform::GameObject& parent, const std::string& scene, float x, float y);
// The main theme, which plays on across the menus.
void addMainTheme(platform::Scene& scene);

} // namespace semailles::frontend
