#pragma once

#include "server/backend/form.h"

#include <string_view>

namespace semailles::backend {

// Whether a form proves, through the games service's own sign-in, that its sender is the player
// who holds the games-service name `pseudo`. The games-service sign-in does not hand the backend a
// proof yet, so no form proves anything: every games-service creation and every read by
// games-service name without the account's credential is refused.
bool gamesServiceProvesName(std::string_view pseudo, const Form& form);

} // namespace semailles::backend
