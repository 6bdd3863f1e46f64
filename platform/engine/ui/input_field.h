#pragma once

#include "platform/engine/ui/selectable.h"

#include <string>

namespace semailles::platform {

enum class ContentType { Standard, Password, IntegerNumber };

// A one-line text entry. A touch focuses it; typed text goes to the focused field.
class InputField : public Selectable {
public:
    std::string text;
    std::string placeholder;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0; // in characters; 0: none
    bool focused = false;
    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;

    void onClick() override { focused = true; }
    void type(const std::string& utf8);
    void backspace();
    void endEdit();
    // What a front end shows: bullets for a password.
    std::string displayText() const;
};

} // namespace semailles::platform
