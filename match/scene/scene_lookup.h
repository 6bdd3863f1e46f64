#pragma once

#include <string>
#include <string_view>

namespace semailles::platform {
class Engine;
class GameObject;
class Text;
} // namespace semailles::platform

namespace semailles::match {

// The match scene's objects by name, shown or not; nullptr when the scene has none of that name.
platform::GameObject* objet(platform::Engine& engine, std::string_view nom);
platform::Text* texte(platform::Engine& engine, std::string_view nom);
void ecrire(platform::Engine& engine, std::string_view nom, const std::string& valeur);
void montrer(platform::Engine& engine, std::string_view nom, bool visible);

} // namespace semailles::match
