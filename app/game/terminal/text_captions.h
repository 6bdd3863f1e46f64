#pragma once

#include <optional>
#include <string>

namespace semailles::platform {
class Engine;
}

namespace semailles::app {

// What the terminal calls a button drawn as a picture only (pause, quick rules...): a
// localized text where the language table has one, else a plain word. nullopt for the others.
std::optional<std::string> pictureButtonCaption(platform::Engine& engine, const std::string& objectName);

// A label that shows a bare number, with what the number is: "Gold: 120". The text unchanged
// for any other label or text.
std::string numberWithMeaning(platform::Engine& engine, const std::string& objectName, const std::string& text);

} // namespace semailles::app
