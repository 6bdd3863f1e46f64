#pragma once

#include "server/rooms/logic/directory.h"

#include <memory>
#include <string>

namespace semailles::rooms {

// The shared directory through blocking calls. Each call waits for Redis (a second at most) and
// tells afterwards whether Redis answered, so that the thread owning it knows when to resend.
class RemoteDirectory : public Directory {
public:
    // Whether the last call had its answer; a call that found nothing still answered.
    virtual bool answered() const = 0;
};

// The directory several nodes share through one Redis server (redis://HOST:PORT[/DB]). Throws
// std::runtime_error when the URL is wrong or the server cannot be reached at start. Later
// failures are soft: the call answers as if nothing were found and the next one reconnects.
std::unique_ptr<RemoteDirectory> connectRedisDirectory(const std::string& url, const std::string& node);

} // namespace semailles::rooms
