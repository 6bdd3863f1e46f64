#pragma once

#include "platform/services/settings_store.h"
#include "progress/files/utils_sauvegarde.h"

#include <string>

namespace semailles::progress {

// The name this player goes by online: the games-service name, else the name of the account made on
// the account screen (its profile); empty when there is neither.
std::string nomEnLigne(const platform::SettingsStore& settings, UtilsSauvegarde& sauvegarde);

} // namespace semailles::progress
