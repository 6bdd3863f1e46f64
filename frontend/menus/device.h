#pragma once

#include "platform/engine/engine.h"
#include "platform/services/device.h"

namespace semailles::frontend {

inline platform::DeviceServices& device(platform::Engine& engine) {
    return engine.state<platform::DeviceServices>();
}

// Opens a page in the browser when the device can; false otherwise.
inline bool openWebPage(platform::Engine& engine, const std::string& url) {
    auto& pages = device(engine).webPages;
    return pages && pages->open(url);
}

inline bool popupShowing(platform::Engine& engine) {
    auto& popup = device(engine).popup;
    return popup && popup->showing();
}

} // namespace semailles::frontend
