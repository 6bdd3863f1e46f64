#pragma once

#include "server/backend/http_server.h"
#include "server/rooms/options.h"

#include <string>

namespace semailles::rooms_test {

// The secret a test's room service reports its matches with, and its backend books them by.
inline const std::string kServiceSecret = "the-secret-the-rooms-report-matches-with-0123456789";

inline backend::HttpSettings backendThatBooks() {
    backend::HttpSettings settings;
    settings.serviceCredential = kServiceSecret;
    return settings;
}

inline rooms::ServerOptions roomsThatReport() {
    rooms::ServerOptions options;
    options.serviceCredential = kServiceSecret;
    return options;
}

} // namespace semailles::rooms_test
