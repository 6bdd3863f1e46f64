#pragma once

#include <string>

namespace semailles::service {

// Raises this process's soft limit of open files to its hard limit, as each connection holds one
// (the usual soft 1024 leaves a server unable to accept past about a thousand idle clients).
// Returns the line a server logs at start to say what the limit now is.
std::string raiseOpenFileLimit();

} // namespace semailles::service
