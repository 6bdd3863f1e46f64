#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace semailles::online {

// Builds an application/x-www-form-urlencoded body field by field, in the order of the calls.
// Letters, digits and "*-._" pass as they are, a space becomes "+", every other byte of the UTF-8
// text is written %XX with capital hex digits.
class FormBuilder {
public:
    FormBuilder& add(std::string_view name, std::string_view value);
    FormBuilder& add(std::string_view name, std::int64_t value);
    const std::string& body() const { return body_; }

private:
    void append(std::string_view text);
    std::string body_;
};

} // namespace semailles::online
