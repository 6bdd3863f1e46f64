/*
 * Works out which client address a request is credited to: clientAddress() picks the candidate,
 * and normalAddress() brings both it and the socket's peer to one comparable spelling.
 */
#include "server/http/forwarded_for.h"

#include <boost/asio/ip/address.hpp>

#include <algorithm>

namespace semailles::service {

std::string normalAddress(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    boost::system::error_code ec;
    auto address = boost::asio::ip::make_address(std::string(text), ec);
    // Text with a port or a host name is no address either and gives an empty string.
    if (ec) return {};
    // A dual-stack socket writes an IPv4 peer as ::ffff:a.b.c.d; fronts are named by their IPv4.
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        return boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, address.to_v6()).to_string();
    return address.to_string();
}

std::string clientAddress(const std::string& peer, const std::vector<std::string_view>& forwardedFor,
                          const std::vector<std::string>& fronts) {
    if (forwardedFor.empty() || std::find(fronts.begin(), fronts.end(), normalAddress(peer)) == fronts.end())
        return peer;
    // With "a, b" in the last header only "b" is considered. If it does not parse, the peer is
    // returned rather than falling back to "a".
    std::string_view last = forwardedFor.back();
    auto comma = last.rfind(',');
    if (comma != std::string_view::npos) last.remove_prefix(comma + 1);
    std::string client = normalAddress(last);
    return client.empty() ? peer : client;
}

} // namespace semailles::service
