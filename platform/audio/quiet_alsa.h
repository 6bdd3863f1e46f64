#pragma once

namespace semailles::platform {

// While alive, ALSA's own error lines are not printed: opening the sound output on a machine
// without a sound card otherwise fills the terminal with them, and the caller reports the
// failure itself in one line.
class QuietAlsa {
public:
    QuietAlsa();
    ~QuietAlsa();
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;
};

} // namespace semailles::platform
