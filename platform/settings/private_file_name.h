#pragma once

#include <string_view>

namespace semailles::platform {

// Whether name is a plain file name that stays inside the private folder: not empty, not "." or
// "..", and without '/', '\\' or NUL.
bool isValidPrivateFileName(std::string_view name);

} // namespace semailles::platform
