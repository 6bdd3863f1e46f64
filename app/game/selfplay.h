#pragma once

#include <cstdint>
#include <iosfwd>

namespace semailles::app {

// Plays complete classic matches in the real match scene, headless on virtual time, in a settings store of
// its own: the computer at its adaptive level against the hole the depth-4 hint prefers. Prints one line
// per finished match; returns non-zero when a match does not finish. `skipQuietFrames` false runs
// every frame of virtual time, to check that skipping the quiet ones plays the same matches.
int runSelfplay(int matches, std::uint32_t rngSeed, std::ostream& out, bool skipQuietFrames = true);

// The same, but each match I in a fresh engine and settings store of its own, seeded
// rngSeed + I, so that `jobs` threads can play them at once: the lines come out in match
// order, the same whatever the number of threads.
int runSeparateSelfplay(int matches, std::uint32_t rngSeed, int jobs, std::ostream& out);

} // namespace semailles::app
