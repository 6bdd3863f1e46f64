/*
 * Holds file contents in a map from name to bytes, with each call acting on the map directly. Only
 * write checks the name: a refused name never enters the map, so the other operations simply find
 * nothing under it.
 */
#include "platform/settings/memory_private_files.h"

#include "platform/settings/private_file_name.h"

namespace semailles::platform {

std::optional<std::string> MemoryPrivateFiles::read(std::string_view name) const {
    auto it = files_.find(name);
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

bool MemoryPrivateFiles::write(std::string_view name, std::string_view content) {
    if (!isValidPrivateFileName(name)) return false;
    // The lookup works on the view, so a string for the name is built only for a new entry; an
    // existing one has its content replaced whole.
    if (auto it = files_.find(name); it != files_.end()) {
        it->second = std::string(content);
    } else {
        files_.emplace(std::string(name), std::string(content));
    }
    return true;
}

bool MemoryPrivateFiles::exists(std::string_view name) const {
    return files_.find(name) != files_.end();
}

bool MemoryPrivateFiles::remove(std::string_view name) {
    auto it = files_.find(name);
    if (it == files_.end()) return false;
    files_.erase(it);
    return true;
}

} // namespace semailles::platform
