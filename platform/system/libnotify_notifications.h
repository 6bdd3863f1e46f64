#pragma once

#include "platform/services/desktop_notifications.h"

namespace semailles::platform {

// Desktop notifications through libnotify (the freedesktop notification service over D-Bus). Where
// no notification service runs, a notification is simply not shown.
class LibnotifyNotifications final : public DesktopNotifications {
  public:
    LibnotifyNotifications();
    ~LibnotifyNotifications() override;
    LibnotifyNotifications(const LibnotifyNotifications&) = delete;
    LibnotifyNotifications& operator=(const LibnotifyNotifications&) = delete;

    void show(const std::string& title, const std::string& body) override;

  private:
    bool ready_ = false;
};

} // namespace semailles::platform
