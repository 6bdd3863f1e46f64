#pragma once

#include "server/backend/form.h"
#include "server/backend/store.h"

#include <string_view>

namespace semailles::backend {

// Whether a form proves, through the games service's own sign-in, that its sender is the player
// who holds the games-service name `pseudo`: its field "jetonjeux" is the token the games service's
// sign-in (POST /games/signin) gave that name.
bool gamesServiceProvesName(Store& store, std::string_view pseudo, const Form& form);

} // namespace semailles::backend
