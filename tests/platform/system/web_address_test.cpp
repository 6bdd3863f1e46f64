#include "platform/system/xdg_web_pages.h"

#include <gtest/gtest.h>

namespace semailles::platform {
namespace {

TEST(WebAddressTest, OnlyPlainWebAddressesReachTheBrowserOpener) {
    for (const char* good :
         {"https://www.example.org/semailles/privacy", "http://127.0.0.1:8080/page?a=1&b=2"})
        EXPECT_TRUE(isWebAddress(good)) << good;
    // An option, a second argument, a shell's metacharacters after a space, other schemes.
    for (const char* bad :
         {"--help", "-https://x", "https://x --new-window", "https://x\n--x", "file:///etc/passwd",
          "javascript:alert(1)", "https://x\t;rm", "", "ftp://example.org"})
        EXPECT_FALSE(isWebAddress(bad)) << bad;
    XdgWebPages pages;
    EXPECT_FALSE(pages.open("--version")) << "refused before any process starts";
}

} // namespace
} // namespace semailles::platform
