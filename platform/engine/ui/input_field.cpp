/*
 * Edits UTF-8 text by whole characters, never leaving part of one behind when deleting. Typing and
 * deleting need the field focused and interactable, and listeners hear of a change only after text
 * holds it.
 */
#include "platform/engine/ui/input_field.h"

#include <cctype>

namespace semailles::platform {

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t characterCount(const std::string& utf8) {
    std::size_t n = 0;
    for (char c : utf8) n += !isContinuationByte(c);
    return n;
}

} // namespace

void InputField::type(const std::string& utf8) {
    if (!interactable || !focused) return;
    std::string next = text;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t len = 1;
        while (i + len < utf8.size() && isContinuationByte(utf8[i + len])) ++len;
        std::string character = utf8.substr(i, len);
        i += len;
        if (character == "\n" || character == "\r") continue;
        if (contentType == ContentType::IntegerNumber) {
            bool digit = len == 1 && std::isdigit(static_cast<unsigned char>(character[0]));
            // A minus is accepted only as the very first character of the whole text.
            bool sign = character == "-" && next.empty();
            if (!digit && !sign) continue;
        }
        // The limit counts characters, not bytes: "é" takes two bytes but counts once.
        if (characterLimit > 0 && characterCount(next) >= static_cast<std::size_t>(characterLimit)) break;
        next += character;
    }
    // If every character was filtered out, listeners are not called.
    if (next == text) return;
    text = std::move(next);
    onValueChanged.invoke(text);
}

void InputField::backspace() {
    if (!interactable || !focused || text.empty()) return;
    // Steps back over continuation bytes to the character's first byte, then cuts from there.
    std::size_t end = text.size() - 1;
    while (end > 0 && isContinuationByte(text[end])) --end;
    text.erase(end);
    onValueChanged.invoke(text);
}

void InputField::endEdit() {
    if (!focused) return;
    focused = false;
    onEndEdit.invoke(text);
}

std::string InputField::displayText() const {
    if (contentType != ContentType::Password) return text;
    return std::string(characterCount(text), '*');
}

} // namespace semailles::platform
