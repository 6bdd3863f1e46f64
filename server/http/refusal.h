#pragma once

#include "server/http/http_service.h"

#include <boost/beast/http/error.hpp>

namespace semailles::service {

// The one answer for each way a request can be refused before any handler sees it.
enum class Refusal {
    Malformed,         // 400: not HTTP/1.x, a bad character in a header, a truncated body...
    AmbiguousFraming,  // 400: the body's length could be read two ways (request smuggling)
    HeadersTooLarge,   // 431
    BodyTooLarge,      // 413
    TimedOut,          // 408: headers or body did not arrive in time
    TooManyConnections // 503: the peer's address has its share of connections
};

Response refusalResponse(Refusal refusal);

// The refusal for a failed read of the headers or the body.
Refusal refusalFor(const boost::system::error_code& readError);

} // namespace semailles::service
