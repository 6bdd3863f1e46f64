#pragma once

#include "server/rooms/backend_post.h"

#include <boost/asio/any_io_executor.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace semailles::rooms {

enum class IdentityVerdict {
    Proven,
    NotProven, // the backend said so
    Unchecked, // the backend did not say: unreachable, too slow, or an answer of another kind
};

// Asks the backend whether a hello's proof proves its user id (POST /identity/check), one short
// HTTP exchange per hello, without ever blocking the thread that asks. At most `concurrent` at once:
// the backend counts the open connections of one address, and every one of these comes from here,
// so a crowd of players connecting together queues here instead of being turned away there.
class IdentityChecker {
  public:
    // With a proven verdict, the account's record the backend sent ({"victoire", "defaite"}), or null.
    using Done = std::function<void(IdentityVerdict, nlohmann::json record)>;
    IdentityChecker(BackendAddress backend, std::chrono::milliseconds timeout, int concurrent)
        : backend_(std::move(backend)), timeout_(timeout), slots_(std::make_shared<CheckSlots>(concurrent)) {}

    // `done` is called once, on `executor`, within the timeout (time spent waiting for a slot included).
    void check(const boost::asio::any_io_executor& executor, const std::string& userId,
               const std::string& proof, Done done) const;

  private:
    BackendAddress backend_;
    std::chrono::milliseconds timeout_;
    std::shared_ptr<CheckSlots> slots_; // shared with the exchanges under way
};

} // namespace semailles::rooms
