#pragma once

#include <memory>
#include <string>

namespace semailles::platform {

// The desktop's notifications, for what must reach a player whose window is not in front.
class DesktopNotifications {
  public:
    virtual ~DesktopNotifications() = default;
    virtual void show(const std::string& title, const std::string& body) = 0;
};

// Where the game finds them, and whether its window is in front (the window front end says; a
// game without a window counts as in front). No notifications: none are shown.
struct DesktopAccess {
    std::shared_ptr<DesktopNotifications> notifications;
    bool windowInFront = true;
};

} // namespace semailles::platform
