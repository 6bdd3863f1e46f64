#pragma once

#include "platform/services/clock.h"
#include "platform/services/log.h"
#include "platform/services/private_files.h"
#include "platform/services/settings_store.h"

#include <functional>
#include <string>

namespace semailles::app {

// The secret that proves `userId` to the room service, of the first identity the player holds under
// that name: the profile's name and its credential, the games-service name and its token, the push id
// and its push token. Empty when the player holds no secret for that name.
std::string roomsProof(const std::string& userId, const platform::SettingsStore& settings,
                       platform::PrivateFiles& files, platform::Log& log, const platform::Clock& clock);

// roomsProof as the rooms client asks for it, read afresh at every hello.
std::function<std::string(const std::string&)> roomsProofSource(const platform::SettingsStore& settings,
                                                                platform::PrivateFiles& files,
                                                                platform::Log& log,
                                                                const platform::Clock& clock);

} // namespace semailles::app
