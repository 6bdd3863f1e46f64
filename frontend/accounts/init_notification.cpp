#include "frontend/accounts/init_notification.h"

#include "platform/engine/engine.h"
#include "platform/services/push.h"
#include "progress/settings_keys.h"

namespace semailles::frontend {

namespace keys = progress::keys;

void IdsAvailable(platform::SettingsStore& settings, const std::string& userID,
                  const std::string& pushToken) {
    if (!settings.hasKey(keys::idOneSignalJoueur)) settings.setString(keys::idOneSignalJoueur, userID);
    if (!settings.hasKey(keys::pushTokenOneSignalJoueur))
        settings.setString(keys::pushTokenOneSignalJoueur, pushToken);
}

void InitNotification::awake() {
    if (engine().settings().hasKey(keys::testNotif)) engine().settings().deleteKey(keys::testNotif);
}

void InitNotification::start() {
    auto& push = state<platform::PushAccess>();
    if (!push.service) return;
    platform::SettingsStore* settings = &engine().settings();
    push.service->requestIds([settings](std::string userID, std::string pushToken) {
        IdsAvailable(*settings, userID, pushToken);
    });
}

} // namespace semailles::frontend
