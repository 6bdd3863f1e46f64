#include "server/backend/games_service_proof.h"

namespace semailles::backend {

bool gamesServiceProvesName(std::string_view, const Form&) {
    return false;
}

} // namespace semailles::backend
