// semailles_soak N [FIRST]: plays matches FIRST .. FIRST+N-1 (see setupOf) and checks them; prints
// one line a failed match and a summary; exits 1 when any failed.
#include "soak_match.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string_view>

namespace {

// Succeeds only when the whole text is one decimal number that fits 64 bits. from_chars takes no
// sign or leading space for an unsigned value, and the end check refuses trailing characters, so
// "12x", "-1" and "" all fail.
bool readCount(std::string_view text, std::uint64_t& value) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size();
}

} // namespace

int main(int argc, char** argv) {
    std::uint64_t matches = 0;
    std::uint64_t first = 0;
    // The argc tests come first so that argv[1] and argv[2] are read only when present; without
    // FIRST, the run starts at match 0.
    if (argc < 2 || argc > 3 || !readCount(argv[1], matches) || (argc == 3 && !readCount(argv[2], first))) {
        std::cerr << "usage: semailles_soak N [FIRST]\n";
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    std::uint64_t failed = 0;
    long long moves = 0;
    long long steps = 0;
    std::array<std::uint64_t, 2> losers{};
    // Since i alone fixes the setup, a failed match can be replayed with N = 1 and FIRST = i.
    for (std::uint64_t i = first; i < first + matches; ++i) {
        const auto setup = semailles::soak::setupOf(i);
        const auto outcome = semailles::soak::playMatch(setup);
        moves += outcome.moves;
        steps += outcome.steps;
        if (!outcome.fault.empty()) {
            ++failed;
            std::cout << "match " << i << " FAILED (" << semailles::soak::describe(setup)
                      << "): " << outcome.fault << "\n";
        } else {
            // Only matches without a fault count here, because a failed one may still carry the
            // default loser.
            ++losers[static_cast<std::size_t>(outcome.loser)];
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "%llu matches, %llu failed; %lld moves, %lld steps; humain lost %llu, bot lost %llu; %.1f s\n",
        static_cast<unsigned long long>(matches), static_cast<unsigned long long>(failed), moves, steps,
        static_cast<unsigned long long>(losers[0]), static_cast<unsigned long long>(losers[1]), seconds);
    return failed == 0 ? 0 : 1;
}
