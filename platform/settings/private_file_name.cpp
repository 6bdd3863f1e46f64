/*
 * Tells whether a name can be joined to a folder without leading out of it.
 */
#include "platform/settings/private_file_name.h"

namespace semailles::platform {

bool isValidPrivateFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The length 3 is given because the NUL would otherwise end the set after two characters.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

} // namespace semailles::platform
