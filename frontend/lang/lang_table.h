#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace semailles::frontend {

// The texts of one language by key, read from a language file: a JSON array of
// [key, text] pairs. The first occurrence of a key wins.
class LangTable {
public:
    // Empty when the text is not a JSON array. Elements that are not pairs of strings are
    // skipped and counted; strings after the second are ignored.
    static std::optional<LangTable> parse(std::string_view fileText);

    // The text for the key, or the key itself so that a missing text shows on screen.
    std::string Get(std::string_view key) const;
    bool contains(std::string_view key) const;
    std::vector<std::string> keys() const;
    std::size_t size() const { return texts_.size(); }
    std::size_t skippedElements() const { return skipped_; }

private:
    std::map<std::string, std::string, std::less<>> texts_;
    std::size_t skipped_ = 0;
};

// The text with every "{0}" replaced by the number, for texts that say a count.
std::string withNumber(std::string text, long number);

} // namespace semailles::frontend
