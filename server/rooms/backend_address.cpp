/*
 * Splits a backend URL into host, port and base path, checking each part and returning nothing at
 * the first one it cannot accept. The port stays text, but is validated as a number first.
 */
#include "server/rooms/backend_address.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace semailles::rooms {

std::optional<BackendAddress> parseBackendUrl(const std::string& url) {
    constexpr std::string_view scheme = "http://";
    if (url.rfind(scheme, 0) != 0) return std::nullopt;
    std::string_view rest = std::string_view(url).substr(scheme.size());
    auto slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    std::string_view path = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    while (!path.empty() && path.back() == '/')
        path.remove_suffix(1);

    BackendAddress address;
    std::string_view port;
    if (!authority.empty() && authority.front() == '[') {
        auto close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        // With "[::1]:81" the closing bracket is at index 4, so three characters give "::1" and
        // ":81" is left for the port.
        address.host = std::string(authority.substr(1, close - 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':') return std::nullopt;
        if (!after.empty()) port = after.substr(1);
    } else {
        auto colon = authority.rfind(':');
        address.host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos) port = authority.substr(colon + 1);
    }
    // Refuses user info, a query, a fragment, spaces and control characters, which would otherwise
    // end up in the host name.
    if (address.host.empty() || std::any_of(address.host.begin(), address.host.end(), [](char c) {
            return c == '@' || c == '?' || c == '#' || static_cast<unsigned char>(c) <= ' ';
        }))
        return std::nullopt;
    if (port.empty()) {
        address.port = "80";
    } else {
        int number = 0;
        auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), number);
        // The whole text must be a number: "80a" stops early and is refused.
        if (ec != std::errc() || end != port.data() + port.size() || number < 1 || number > 65535)
            return std::nullopt;
        address.port = std::to_string(number);
    }
    address.basePath = std::string(path);
    return address;
}

} // namespace semailles::rooms
