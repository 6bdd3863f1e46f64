/*
 * The one call through which a device is made to vibrate.
 */
#pragma once

namespace semailles::platform {

class Vibration {
  public:
    virtual ~Vibration() = default;
    virtual void vibrate() = 0;
};

} // namespace semailles::platform
