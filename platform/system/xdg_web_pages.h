#pragma once

#include "platform/services/web_pages.h"

#include <string_view>

namespace semailles::platform {

// Hands the address to xdg-open, in its own process, never through a shell.
class XdgWebPages final : public WebPages {
  public:
    bool open(const std::string& url) override;
};

// An address safe to hand to a browser opener: http or https, no spaces or control characters,
// so that it can be neither an option nor more than one argument.
bool isWebAddress(std::string_view url);

} // namespace semailles::platform
