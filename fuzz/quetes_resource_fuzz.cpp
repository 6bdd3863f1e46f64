// The readers of the quest list: the shipped resource and the player's quest file (once decrypted).
#include "progress/quests/quete_json.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace semailles::progress;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto quetes = quetesDeLaRessource(text)) {
        // What the resource accepts, written back, reads back the same.
        auto again = quetesDuFichier(toJson(*quetes));
        if (!again || again->size() != quetes->size()) __builtin_trap();
    }
    if (auto quetes = quetesDuFichier(text)) (void)toJson(*quetes);
    return 0;
}
