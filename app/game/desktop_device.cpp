/*
 * Puts together the desktop's device services: web pages, vibration, notifications and match
 * files, each newly created for the Device returned.
 */
#include "app/game/game_wiring.h"

#include "frontend/matches/match_files.h"
#include "platform/settings/data_folder.h"
#include "platform/system/libnotify_notifications.h"
#include "platform/system/quiet_vibration.h"
#include "platform/system/xdg_web_pages.h"

namespace semailles::app {

Device Device::desktop() {
    // HOME may be unset; the match files then get an empty string.
    return {std::make_shared<platform::XdgWebPages>(), std::make_shared<platform::QuietVibration>(),
            std::make_shared<platform::LibnotifyNotifications>(),
            std::make_shared<frontend::DiskMatchFiles>(platform::processEnvironment()("HOME").value_or(""))};
}

} // namespace semailles::app
