#pragma once

#include "platform/engine/component.h"

#include <string>

namespace semailles::frontend {

// Keeps its label in the current language: set from its key when it wakes and again whenever
// the player chooses a language, on the screen where the choice is made.
class KeyedText : public platform::Component {
  public:
    explicit KeyedText(std::string key, std::string prefix = {}, std::string suffix = {})
        : key(std::move(key)), prefix(std::move(prefix)), suffix(std::move(suffix)) {}
    std::string key;
    std::string prefix, suffix; // around the text, e.g. bold marks

    void awake() override { apply(); }
    void apply();
};

// Sets every keyed label of the loaded scenes (shown or not) again from its key.
void refreshKeyedTexts(platform::Engine& engine);

} // namespace semailles::frontend
