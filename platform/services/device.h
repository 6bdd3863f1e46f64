#pragma once

#include "platform/services/modal_popup.h"
#include "platform/services/vibration.h"
#include "platform/services/web_pages.h"

#include <memory>

namespace semailles::platform {

// The device's own facilities, kept in the engine's process state: the application sets the
// desktop ones, tests the headless ones. Any may be missing (nothing happens then).
struct DeviceServices {
    std::shared_ptr<WebPages> webPages;
    std::shared_ptr<ModalPopup> popup;
    std::shared_ptr<Vibration> vibration;
};

} // namespace semailles::platform
