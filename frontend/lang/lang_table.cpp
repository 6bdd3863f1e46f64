/*
 * Turns the text of a language file into a lookup table, and fills counts into texts. Parsing is
 * tolerant: one bad element costs only itself, and a missing key comes back as its own text.
 */
#include "frontend/lang/lang_table.h"

#include <nlohmann/json.hpp>

namespace semailles::frontend {
namespace {

// Files written by hand often hold a literal backslash-n where a line break is meant, on top
// of the JSON escape itself; both end as a line break.
std::string withLineBreaks(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash that ends the text, or stands before another character, is copied as it is.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool isTextPair(const nlohmann::json& element) {
    return element.is_array() && element.size() >= 2 && element[0].is_string() && element[1].is_string();
}

} // namespace

std::optional<LangTable> LangTable::parse(std::string_view fileText) {
    // With exceptions off, malformed JSON gives a discarded value, which is not an array and so
    // ends in nullopt. An empty array is valid and gives an empty table.
    const auto document = nlohmann::json::parse(fileText, nullptr, /*allow_exceptions=*/false);
    if (!document.is_array()) return std::nullopt;
    LangTable table;
    for (const auto& element : document) {
        if (!isTextPair(element)) {
            ++table.skipped_;
            continue;
        }
        // try_emplace leaves an existing entry alone, which makes the first occurrence win.
        table.texts_.try_emplace(element[0].get<std::string>(), withLineBreaks(element[1].get<std::string>()));
    }
    return table;
}

std::string LangTable::Get(std::string_view key) const {
    const auto found = texts_.find(key);
    return found == texts_.end() ? std::string(key) : found->second;
}

bool LangTable::contains(std::string_view key) const {
    return texts_.find(key) != texts_.end();
}

std::vector<std::string> LangTable::keys() const {
    std::vector<std::string> all;
    all.reserve(texts_.size());
    for (const auto& [key, text] : texts_) all.push_back(key);
    return all;
}

std::string withNumber(std::string text, long number) {
    constexpr std::string_view kMark = "{0}";
    const std::string value = std::to_string(number);
    // The search resumes after the inserted digits: "{0}/{0}" with 12 becomes "12/12".
    for (auto at = text.find(kMark); at != std::string::npos; at = text.find(kMark, at + value.size()))
        text.replace(at, kMark.size(), value);
    return text;
}

} // namespace semailles::frontend
