#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace semailles::backend {

// A decoded application/x-www-form-urlencoded body.
class Form {
public:
    // nullopt with a short reason when the body is not a well-formed form of UTF-8 text: a bad
    // percent escape, invalid UTF-8, a NUL byte, or a field given twice.
    static std::optional<Form> decode(std::string_view body, std::string& error);

    const std::string* find(std::string_view name) const;

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

bool isValidUtf8(std::string_view text);

} // namespace semailles::backend
