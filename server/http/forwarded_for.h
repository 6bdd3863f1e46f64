#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace semailles::service {

// The address of the client behind a request. A socket peer listed in `fronts` is a front that
// forwards players' requests, and the client is the last address of the last X-Forwarded-For
// header, the one the front wrote: whatever came before it, the client may have written itself.
// Anything else, or a last header that does not end in an address, leaves the socket's peer.
std::string clientAddress(const std::string& peer, const std::vector<std::string_view>& forwardedFor,
                          const std::vector<std::string>& fronts);

// An address as the socket layer writes it, an IPv4 one mapped into IPv6 as plain IPv4 (fronts are
// compared so), or empty when `text` is none.
std::string normalAddress(std::string_view text);

} // namespace semailles::service
