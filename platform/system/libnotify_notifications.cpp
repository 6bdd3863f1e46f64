/*
 * Ties libnotify's global set-up to the object's lifetime: the constructor records whether it
 * succeeded, and show() and the destructor do nothing when it did not.
 */
#include "platform/system/libnotify_notifications.h"

#include <libnotify/notify.h>

namespace semailles::platform {

LibnotifyNotifications::LibnotifyNotifications() : ready_(notify_init("Semailles")) {}

LibnotifyNotifications::~LibnotifyNotifications() {
    if (ready_) notify_uninit();
}

void LibnotifyNotifications::show(const std::string& title, const std::string& body) {
    if (!ready_) return;
    NotifyNotification* notification = notify_notification_new(title.c_str(), body.c_str(), "semailles");
    notify_notification_show(notification, nullptr);
    // The caller owns the new notification's reference and must release it.
    g_object_unref(G_OBJECT(notification));
}

} // namespace semailles::platform
