#pragma once

#include "online/backend_client.h"
#include "platform/engine/engine.h"
#include "platform/engine/routine.h"
#include "progress/files/utils_sauvegarde.h"

#include <string>

namespace semailles::frontend {

// The account sync of a games-service name: the backend's record rebuilds the profile (keeping the
// credential), or, when the backend has none, the account is created and its credential kept in a new
// profile. The client must be signed with the profile; every reference must outlive the routine.
platform::Routine synchroniserCompte(platform::Engine& engine, online::BackendClient& backend,
                                     progress::UtilsSauvegarde& sauvegarde, std::string pseudo);

} // namespace semailles::frontend
