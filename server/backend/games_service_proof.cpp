/*
 * Looks up the field "jetonjeux" and lets provesGamesAccount decide; a form where it is missing or
 * empty proves nothing.
 */
#include "server/backend/games_service_proof.h"

#include "server/backend/games_identity.h"

namespace semailles::backend {

bool gamesServiceProvesName(Store& store, std::string_view accountName, const Form& form) {
    const std::string* token = form.find("jetonjeux");
    return token && !token->empty() && provesGamesAccount(store, accountName, *token);
}

} // namespace semailles::backend
