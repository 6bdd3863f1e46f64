// The decoder of the player's encrypted files: Base64, AES-128-CBC, padding, UTF-8.
#include "progress/files/save_cipher.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace semailles::progress;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto clear = DecryptString(text)) {
        // What decodes encodes back to a text that decodes to the same.
        auto again = DecryptString(EncryptString(*clear));
        if (!again || *again != *clear) __builtin_trap();
    }
    return 0;
}
