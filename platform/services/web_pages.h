#pragma once

#include <string>

namespace semailles::platform {

// Opens a web page in the desktop's browser.
class WebPages {
  public:
    virtual ~WebPages() = default;
    // False when the address is refused (not http or https) or no browser could be started.
    virtual bool open(const std::string& url) = 0;
};

} // namespace semailles::platform
