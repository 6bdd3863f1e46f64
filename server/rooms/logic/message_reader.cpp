/*
 * Turns a text frame into JSON in two steps: a character scan bounds the nesting, and only text
 * that passes it reaches the parser. A separate test recognises a hello.
 */
#include "server/rooms/logic/message_reader.h"

namespace semailles::rooms {

namespace {

// "[[1]]" reaches depth 2. Brackets inside strings don't count, and mismatched ones are left to
// the parser to reject.
bool nestingWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '{' || c == '[') {
            if (++depth > maxDepth) return false;
        } else if (c == '}' || c == ']')
            --depth;
    }
    return true;
}

} // namespace

std::optional<nlohmann::json> readMessage(std::string_view text, std::string& error, int maxDepth) {
    if (!nestingWithin(text, maxDepth)) {
        error = "message nests too deep";
        return std::nullopt;
    }
    // The last argument turns exceptions off, so bad text comes back as a discarded value.
    auto message = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (message.is_discarded()) {
        error = "malformed JSON";
        return std::nullopt;
    }
    return message;
}

bool isHelloWithUserId(const nlohmann::json& message) {
    if (!message.is_object()) return false;
    auto op = message.find("op");
    auto userId = message.find("userId");
    return op != message.end() && op->is_string() && *op == "hello" && userId != message.end() &&
           userId->is_string();
}

} // namespace semailles::rooms
