#pragma once

#include "server/backend/player_names.h"
#include "server/backend/protocol.h"
#include "server/backend/store.h"

#include <string_view>

namespace semailles::backend {

// Answers another service (the room service) that asks whether a secret proves a player id:
//   POST /identity/check  userId, proof   200 "proven", or 403 "not proven"
// The proof is whichever secret the player holds for that id: an account's credential ("j-..."), the
// token of the games-service name that stands for that id (spelled exactly so, or for the account of
// the id's normal form: a spelling of the player's own name), or the push token of a push id
// ("t-..."). Only hashes are compared; an unknown id, a wrong secret and an empty one get
// the same answer. A missing field is a 400, a failing store a 503.
class IdentityCheck {
  public:
    static constexpr std::string_view kPath = "/identity/check";
    struct Limits {
        static constexpr std::size_t userId = 128;
        static constexpr std::size_t proof = 512;
    };

    explicit IdentityCheck(Store& store) : store_(store) {}

    Reply handle(std::string_view body);

  private:
    bool proves(std::string_view userId, std::string_view proof);

    Store& store_;
    PlayerNames names_;
};

} // namespace semailles::backend
