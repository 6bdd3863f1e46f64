#pragma once

#include "platform/engine/routine.h"

#include <functional>
#include <string>

namespace semailles::match {

// A match clock counted down once a second, in minutes and seconds: the merchant's 5:30, the first
// challenge's 2:00. It stops one tick after 0:00.
class MatchClock {
public:
    struct Tick {
        std::string minutes;    // the minutes label's new text; empty when it keeps its text
        std::string seconds;    // the seconds label's new text
        bool pulse = false;     // the seconds label pulses and the clock sound plays
        bool ranOut = false;    // this tick reached 0:00
    };

    MatchClock(int minutes, int seconds) : minutes_(minutes), seconds_(seconds) {}

    // Whether another tick is due.
    bool running() const { return minutes_ >= 0; }
    bool ranOut() const { return ranOut_; }
    int minutes() const { return minutes_; }
    int seconds() const { return seconds_; }

    Tick tick();

    // Two digits, as the labels show them.
    static std::string twoDigits(int value);

private:
    int minutes_;
    int seconds_;
    bool ranOut_ = false;
};

// Ticks the clock once a second of game time until it stops or the match is over, telling each tick.
platform::Routine runMatchClock(MatchClock& clock, std::function<bool()> matchOver,
                                std::function<void(const MatchClock::Tick&)> show);

} // namespace semailles::match
