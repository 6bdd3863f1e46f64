// The language file reader, on any file text.
#include "frontend/lang/lang_table.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto table = semailles::frontend::LangTable::parse(text);
    if (!table) return 0;
    for (const std::string& key : table->keys()) {
        if (!table->contains(key)) __builtin_trap();
        table->Get(key);
    }
    // A missing key shows as itself.
    if (!table->contains("game.fuzz.absent") && table->Get("game.fuzz.absent") != "game.fuzz.absent")
        __builtin_trap();
    return 0;
}
