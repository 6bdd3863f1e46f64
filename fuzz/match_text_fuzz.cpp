// The match file reader, with whatever an imported file may hold. A file it reads must write back to a
// text that reads as the same match.
#include "history/match_text.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const semailles::history::MatchTextRead read = semailles::history::readMatchText(text);
    if (!read.record) {
        // A reason is one short line, whatever the file holds.
        const std::string& reason = read.error.reason;
        if (reason.empty() || reason.size() > 300 || reason.find('\n') != std::string::npos || read.error.line < 0)
            __builtin_trap();
        return 0;
    }
    const semailles::history::MatchTextRead again =
        semailles::history::readMatchText(semailles::history::writeMatchText(*read.record));
    if (!again.record) __builtin_trap();
    // Names and dates are cleaned when written; everything else must come back as it was.
    semailles::history::MatchRecord first = *read.record, second = *again.record;
    first.names = second.names;
    first.date = second.date;
    if (!(first == second)) __builtin_trap();
    return 0;
}
