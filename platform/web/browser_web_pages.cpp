#include "platform/web/browser_web_pages.h"

#include "platform/system/xdg_web_pages.h"

#include <emscripten/emscripten.h>

namespace semailles::platform {

// noopener: the page opened cannot reach back into the game's tab.
EM_JS(int, openInNewTab, (const char* url), { return window.open(UTF8ToString(url), "_blank", "noopener") ? 1 : 0; });

bool BrowserWebPages::open(const std::string& url) {
    if (!isWebAddress(url)) return false;
    // With noopener, window.open answers null even when the tab opened.
    openInNewTab(url.c_str());
    return true;
}

} // namespace semailles::platform
