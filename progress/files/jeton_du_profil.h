#pragma once

#include "online/backend_client.h"
#include "progress/files/utils_sauvegarde.h"

#include <string>

namespace semailles::progress {

// The backend credential kept in the profile in place of the password; empty when the profile is
// absent or still holds a typed password from before credentials.
std::string jetonDuProfil(UtilsSauvegarde& sauvegarde);

// Makes the client read the credential from the profile each time it builds a request that needs it,
// and the games service's token for the account sync.
// Every BackendClient of the game is given it, or the backend refuses its private operations.
void signerAvecLeProfil(online::BackendClient& client, UtilsSauvegarde& sauvegarde);
// The same for a client that outlives any one component: reads the profile through the services.
void signerAvecLeProfil(online::BackendClient& client, platform::PrivateFiles& files, platform::Log& log,
                        const platform::Clock& clock);

} // namespace semailles::progress
