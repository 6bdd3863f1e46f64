#pragma once

#include "server/rooms/backend_address.h"

#include <boost/asio/any_io_executor.hpp>

#include <chrono>
#include <functional>
#include <string>

namespace semailles::rooms {

enum class IdentityVerdict {
    Proven,
    NotProven, // the backend said so
    Unchecked, // the backend did not say: unreachable, too slow, or an answer of another kind
};

// Asks the backend whether a hello's proof proves its user id (POST /identity/check), one short
// HTTP exchange per hello, without ever blocking the thread that asks.
class IdentityChecker {
  public:
    using Done = std::function<void(IdentityVerdict)>;
    IdentityChecker(BackendAddress backend, std::chrono::milliseconds timeout)
        : backend_(std::move(backend)), timeout_(timeout) {}

    // `done` is called once, on `executor`, within the timeout.
    void check(const boost::asio::any_io_executor& executor, const std::string& userId,
               const std::string& proof, Done done) const;

  private:
    BackendAddress backend_;
    std::chrono::milliseconds timeout_;
};

} // namespace semailles::rooms
