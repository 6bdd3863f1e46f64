#pragma once

#include "platform/engine/ui/graphic.h"

#include <string>

namespace semailles::platform {

enum class TextAlign { Left, Center, Right };

// A text label. "<b>" ... "</b>" marks bold runs; front ends draw the marks, never show them.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    explicit Text(std::string initial) : Text() { text = std::move(initial); }

    std::string text;
    float fontSize = 24;
    TextAlign align = TextAlign::Center;
};

} // namespace semailles::platform
