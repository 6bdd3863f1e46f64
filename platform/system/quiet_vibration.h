#pragma once

#include "platform/services/vibration.h"

namespace semailles::platform {

// A desktop does not vibrate.
class QuietVibration final : public Vibration {
  public:
    void vibrate() override {}
};

} // namespace semailles::platform
