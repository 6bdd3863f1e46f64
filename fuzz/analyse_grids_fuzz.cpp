// The analysis tool's command line (its grids, variants, holes and counters): the input is split
// into arguments at whitespace.
#include "app/analyse/analyse.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <sstream>
#include <string_view>
#include <vector>

namespace {

// Deep searches are correct but slow; the arguments' readers are what is fuzzed here. The depth is
// the third argument once "--counter N" is set aside.
bool tooDeep(const std::vector<std::string_view>& args) {
    std::vector<std::string_view> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--counter")
            ++i;
        else
            positional.push_back(args[i]);
    }
    if (positional.size() < 3 || positional[0] != "search") return false;
    long long depth = 0;
    const std::string_view text = positional[2];
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), depth);
    return ec == std::errc() && depth > 3;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> args;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(" \t\n\r", at);
        if (start == std::string_view::npos) break;
        const std::size_t end = std::min(text.find_first_of(" \t\n\r", start), text.size());
        args.push_back(text.substr(start, end - start));
        at = end;
    }
    if (tooDeep(args)) return 0;
    std::ostringstream out, err;
    const int status = semailles::analyse::run(args, out, err);
    if (status < 0 || status > 2) __builtin_trap();
    return 0;
}
