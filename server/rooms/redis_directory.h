#pragma once

#include "server/rooms/logic/directory.h"

#include <memory>
#include <string>

namespace semailles::rooms {

// The directory several nodes share through one Redis server (redis://HOST:PORT[/DB]). Throws
// std::runtime_error when the URL is wrong or the server cannot be reached at start. Later
// failures are soft: the node carries on with its own rooms and reconnects on the next call.
std::unique_ptr<Directory> connectRedisDirectory(const std::string& url, const std::string& node);

} // namespace semailles::rooms
