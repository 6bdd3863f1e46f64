#pragma once

#include "platform/engine/component.h"
#include "platform/services/settings_store.h"

#include <string>

namespace semailles::frontend {

// Keeps the ids the push service reports for this device: each only when none is stored yet, so
// that ids reported again, even with new values, never replace the stored ones.
void IdsAvailable(platform::SettingsStore& settings, const std::string& userID, const std::string& pushToken);

// On the start scene: asks the push service for this device's ids.
class InitNotification : public platform::Component {
  public:
    void awake() override;
    void start() override;
};

} // namespace semailles::frontend
