#pragma once

#include "online/backend_client.h"
#include "platform/services/push.h"

#include <functional>
#include <string>

namespace semailles::online {

// The push service of the desktop game: the backend issues this device's ids and carries the
// notifications (inscrirePush, envoyerNotif, attendreNotif). Sending goes as the signed-in player.
class BackendPushService final : public platform::PushService {
  public:
    explicit BackendPushService(BackendClient& backend) : backend_(backend) {}

    void requestIds(std::function<void(std::string userId, std::string pushToken)> available) override;
    void send(const std::string& payload) override;
    void onOpened(std::function<void(const std::string& data)> opened) override {
        opened_ = std::move(opened);
    }

    // For whatever shows a notification: the player opened one whose payload is `payload`.
    void opened(const std::string& payload) const;

  private:
    BackendClient& backend_;
    std::function<void(const std::string&)> opened_;
};

} // namespace semailles::online
