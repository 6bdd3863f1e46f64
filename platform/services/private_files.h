#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace semailles::platform {

// The game's private data folder. Names are plain file names (no folders); a write replaces the
// whole file at once, so a crash leaves either the old or the new content.
class PrivateFiles {
public:
    virtual ~PrivateFiles() = default;
    virtual std::optional<std::string> read(std::string_view name) const = 0;
    virtual bool write(std::string_view name, std::string_view content) = 0;
    virtual bool exists(std::string_view name) const = 0;
    virtual bool remove(std::string_view name) = 0;
};

} // namespace semailles::platform
