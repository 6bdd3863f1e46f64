#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace semailles::match {

// Turns a localization key into the text shown. The application wires the language table here; the match
// layer sits below the front end and only knows this interface.
class TextLookup {
public:
    virtual ~TextLookup() = default;
    virtual std::string get(std::string_view key) const = 0;
};

// Shows the key itself, as the language table does for a key it lacks.
class KeyAsText final : public TextLookup {
public:
    std::string get(std::string_view key) const override { return std::string(key); }
};

// Process-wide: the lookup every match label goes through at display time.
struct MatchTexts {
    std::shared_ptr<const TextLookup> lookup = std::make_shared<KeyAsText>();
    std::string get(std::string_view key) const { return lookup->get(key); }
};

} // namespace semailles::match
