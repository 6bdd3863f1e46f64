#pragma once

#include <functional>
#include <memory>
#include <string>

namespace semailles::platform {

// The push-notification service: this device's player id and token, sending a payload (JSON, in
// the vocabulary of the service's notification-creation request), and the notifications the player
// opens, with their "data" (JSON object text, "{}" when none).
class PushService {
  public:
    virtual ~PushService() = default;
    // Reports this device's ids once the service has them (perhaps at once, perhaps never).
    virtual void requestIds(std::function<void(std::string userId, std::string pushToken)> available) = 0;
    virtual void send(const std::string& payload) = 0;
    virtual void onOpened(std::function<void(const std::string& data)> opened) = 0;
};

// Where the game finds the push service; none: notifications are not sent.
struct PushAccess {
    std::shared_ptr<PushService> service;
};

} // namespace semailles::platform
