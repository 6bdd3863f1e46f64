#pragma once

#include "platform/services/clock.h"
#include "platform/services/settings_store.h"

#include <optional>
#include <string>

namespace semailles::progress {

// What one regeneration step asks the hub to show; an empty field leaves its label as it is.
struct RegenerationShown {
    std::optional<int> points;
    std::optional<std::string> remaining; // "1h 5m"
    bool operator==(const RegenerationShown&) const = default;
};

enum class TimeVideoAnswer { Allowed, PointsFull, NoVideoLeft };

// Attack points ("kpâ", at most five) and the periods that bring them back: one point per period of
// "dureeAttente" hours from "DateDebut", shortened by half an hour for each time video watched, at most
// six such videos a calendar day. Everything lives in the settings store, so that time passes while
// the game is closed.
class AttackPoints {
  public:
    static constexpr int nbTotalKpa = 5;
    static constexpr int videoParJour = 6;
    static constexpr float kPeriodHours = 2.0f;
    // What the remaining-time label shows when a period starts.
    static constexpr const char* kFullPeriodText = "2h 00m";

    explicit AttackPoints(platform::SettingsStore& settings) : settings_(settings) {}

    // A negative count read back as none.
    void clampToZero();
    // A new calendar day gives back the day's videos.
    void renewDailyVideos(platform::CalendarDate today);
    // One step of the hub's regeneration at local time `now`.
    RegenerationShown regenerate(const platform::LocalDateTime& now);

    // A time video is asked for: when allowed, one of the day's videos is used, whether an ad then
    // plays or not.
    TimeVideoAnswer useTimeVideo();
    // A time video was watched to its end: the running period is half an hour shorter.
    void shortenPeriod();

  private:
    RegenerationShown startPeriod(const platform::LocalDateTime& now);
    void endPeriod(int points);

    platform::SettingsStore& settings_;
};

// "|h|h |m|m", without leading zeros: "1h 5m".
std::string remainingText(int hours, int minutes);

} // namespace semailles::progress
