#pragma once

#include <cstdint>
#include <iosfwd>

namespace semailles::app {

// Plays complete classic matches in the real match scene, headless on virtual time, in a settings store of
// its own: the computer at its adaptive level against the hole the depth-4 hint prefers. Prints one line
// per finished match; returns non-zero when a match does not finish.
int runSelfplay(int matches, std::uint32_t rngSeed, std::ostream& out);

} // namespace semailles::app
