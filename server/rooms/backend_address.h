#pragma once

#include <optional>
#include <string>

namespace semailles::rooms {

// Where the backend is: http://HOST[:PORT][/PATH], HOST a name, an IPv4 address or [an IPv6 one].
struct BackendAddress {
    std::string host;     // without the brackets of an IPv6 address
    std::string port;     // 80 when the address names none
    std::string basePath; // before the backend's own paths; empty, or starting with / and not ending with it
};

std::optional<BackendAddress> parseBackendUrl(const std::string& url);

} // namespace semailles::rooms
