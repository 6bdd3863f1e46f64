#pragma once

#include "platform/services/web_pages.h"

namespace semailles::platform {

// Opens the page in a new tab of the browser the game runs in.
class BrowserWebPages final : public WebPages {
  public:
    bool open(const std::string& url) override;
};

} // namespace semailles::platform
