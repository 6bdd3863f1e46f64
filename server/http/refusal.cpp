/*
 * Maps a failed read to a refusal, and a refusal to the complete response sent for it. The two
 * steps are separate because a timeout or a connection over the limit is not recognised from a
 * read error here.
 */
#include "server/http/refusal.h"

namespace semailles::service {

namespace http = boost::beast::http;

Response refusalResponse(Refusal refusal) {
    switch (refusal) {
    case Refusal::Malformed:
        return {400, "text/plain; charset=utf-8", "malformed request\n", {}};
    case Refusal::AmbiguousFraming:
        return {400, "text/plain; charset=utf-8", "ambiguous request length\n", {}};
    case Refusal::HeadersTooLarge:
        return {431, "text/plain; charset=utf-8", "headers too large\n", {}};
    case Refusal::BodyTooLarge:
        return {413, "text/plain; charset=utf-8", "form too large\n", {}};
    case Refusal::TimedOut:
        return {408, "text/plain; charset=utf-8", "request timed out\n", {}};
    case Refusal::TooManyConnections:
        return {503, "text/plain; charset=utf-8", "too many connections\n", {{"Retry-After", "1"}}};
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new one is not handled.
    return {400, "text/plain; charset=utf-8", "malformed request\n", {}};
}

// Errors not listed here, such as a connection cut in mid-message, count as malformed.
Refusal refusalFor(const boost::system::error_code& readError) {
    if (readError == http::error::body_limit) return Refusal::BodyTooLarge;
    if (readError == http::error::header_limit) return Refusal::HeadersTooLarge;
    if (readError == http::error::bad_content_length || readError == http::error::bad_transfer_encoding)
        return Refusal::AmbiguousFraming;
    return Refusal::Malformed;
}

} // namespace semailles::service
