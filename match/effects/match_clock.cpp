#include "match/effects/match_clock.h"

namespace semailles::match {

std::string MatchClock::twoDigits(int value) {
    // Appended rather than "0" + ...: GCC 12 at -O3 reports a false -Wrestrict inside the latter.
    return value <= 9 ? std::string("0").append(std::to_string(value)) : std::to_string(value);
}

MatchClock::Tick MatchClock::tick() {
    Tick shown;
    if (!running()) return shown;
    if (seconds_ > 0) {
        --seconds_;
        shown.seconds = twoDigits(seconds_);
        // The last two minutes press the player: every second lowered while at most one minute is left.
        shown.pulse = minutes_ <= 1;
        if (minutes_ == 0 && seconds_ == 0) ranOut_ = shown.ranOut = true;
        return shown;
    }
    --minutes_;
    if (minutes_ >= 0) {
        seconds_ = 59;
        shown.minutes = twoDigits(minutes_);
        shown.seconds = twoDigits(seconds_);
    }
    return shown;
}

platform::Routine runMatchClock(MatchClock& clock, std::function<bool()> matchOver,
                                std::function<void(const MatchClock::Tick&)> show) {
    while (clock.running() && !matchOver()) {
        co_await platform::seconds(1);
        if (matchOver()) break;
        show(clock.tick());
    }
}

} // namespace semailles::match
