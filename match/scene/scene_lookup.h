#pragma once

#include <string>
#include <string_view>

namespace semailles::platform {
class Engine;
class GameObject;
class Text;
} // namespace semailles::platform

namespace semailles::match {

// The start of the error logged when a name is not in the scene.
inline constexpr std::string_view kObjetAbsent = "match scene has no object named ";

// The match scene's objects by name (jeu_names.h), shown or not; nullptr, and an error logged, when the scene has
// none of that name.
platform::GameObject* objet(platform::Engine& engine, std::string_view nom);
platform::Text* texte(platform::Engine& engine, std::string_view nom);
void ecrire(platform::Engine& engine, std::string_view nom, const std::string& valeur);
void montrer(platform::Engine& engine, std::string_view nom, bool visible);

} // namespace semailles::match
