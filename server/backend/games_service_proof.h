#pragma once

#include "server/backend/form.h"
#include "server/backend/store.h"

#include <string_view>

namespace semailles::backend {

// Whether a form proves, through the games service's own sign-in, that its sender is the player
// whose games-service name stands for the account stored as `accountName`: its field "jetonjeux"
// is the token the games service's sign-in (POST /games/signin) gave that name.
bool gamesServiceProvesName(Store& store, std::string_view accountName, const Form& form);

} // namespace semailles::backend
