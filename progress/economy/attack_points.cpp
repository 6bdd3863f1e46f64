#include "progress/economy/attack_points.h"

#include "progress/economy/date_time_text.h"
#include "progress/economy/time_span.h"
#include "progress/settings_keys.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace semailles::progress {

// regenerate() passes negative components while a period is still running, so the signs are
// dropped here.
std::string remainingText(int hours, int minutes) {
    return std::to_string(std::abs(hours)) + "h " + std::to_string(std::abs(minutes)) + "m";
}

// A missing key is left missing, since regenerate() takes its absence to mean that no points were
// given yet.
void AttackPoints::clampToZero() {
    if (settings_.hasKey(keys::kpa) && settings_.getInt(keys::kpa) < 0) settings_.setInt(keys::kpa, 0);
}

void AttackPoints::renewDailyVideos(platform::CalendarDate today) {
    const std::string date = shortDateText(today);
    if (settings_.getString(keys::dateDuJourVideoPub) == date) return;
    settings_.setInt(keys::videoparjour, videoParJour);
    settings_.setString(keys::dateDuJourVideoPub, date);
}

RegenerationShown AttackPoints::startPeriod(const platform::LocalDateTime& now) {
    settings_.setString(keys::iSProchainKpaEncours, "yes");
    settings_.setFloat(keys::dureeAttente, kPeriodHours);
    settings_.setString(keys::DateDebut, dateTimeText(now));
    return {std::nullopt, kFullPeriodText};
}

// The wait goes back to the full length, so half hours taken off this period do not carry over to
// the next.
void AttackPoints::endPeriod(int points) {
    settings_.setInt(keys::kpa, points);
    settings_.deleteKey(keys::iSProchainKpaEncours);
    settings_.deleteKey(keys::DateDebut);
    settings_.setFloat(keys::dureeAttente, kPeriodHours);
}

RegenerationShown AttackPoints::regenerate(const platform::LocalDateTime& now) {
    // Before the hub's introduction gives the first points there is nothing to bring back, and a period
    // started then would still run, stale, once a point is first spent.
    if (!settings_.hasKey(keys::kpa)) return {};
    const int k = settings_.getInt(keys::kpa);
    if (k > nbTotalKpa - 1 || k < 0) return {};
    if (!settings_.hasKey(keys::iSProchainKpaEncours)) return startPeriod(now);
    // A start time that cannot be read (a damaged store) starts the period again rather than stall it.
    const auto debut = parseDateTimeText(settings_.getString(keys::DateDebut));
    if (!debut) return startPeriod(now);

    const auto waitSeconds =
        std::llround(static_cast<double>(settings_.getFloat(keys::dureeAttente)) * 3600.0);
    // Past the period's end by `overdue` seconds (the whole span, days included): one point for the period,
    // one more for each full period since, at most five.
    const std::int64_t overdue = secondsSinceEpoch(now) - (secondsSinceEpoch(*debut) + waitSeconds);
    if (overdue > -60 && overdue < 60) {
        endPeriod(k + 1);
        return {k + 1, kFullPeriodText};
    }
    if (overdue >= 60) {
        constexpr auto kPeriodSeconds = static_cast<std::int64_t>(kPeriodHours * 3600);
        const auto periods = std::min<std::int64_t>(nbTotalKpa, 1 + overdue / kPeriodSeconds);
        const int points = std::min(nbTotalKpa, k + static_cast<int>(periods));
        endPeriod(points);
        return {points, remainingText(2, 0)};
    }
    // More left than the period lasts: the clock went back; the period starts again from now.
    if (-overdue > waitSeconds + 60) return startPeriod(now);
    const TimeSpan left{-overdue};
    return {std::nullopt, remainingText(left.hours(), left.minutes())};
}

TimeVideoAnswer AttackPoints::useTimeVideo() {
    const int k = settings_.getInt(keys::kpa);
    const int v = settings_.getInt(keys::videoparjour);
    if (v > 0 && k < nbTotalKpa) {
        settings_.setInt(keys::videoparjour, v - 1);
        return TimeVideoAnswer::Allowed;
    }
    // Full points are reported first, even when no video is left either.
    if (k >= nbTotalKpa) return TimeVideoAnswer::PointsFull;
    return TimeVideoAnswer::NoVideoLeft;
}

void AttackPoints::shortenPeriod() {
    if (settings_.hasKey(keys::dureeAttente))
        settings_.setFloat(keys::dureeAttente, settings_.getFloat(keys::dureeAttente) - 0.5f);
}

} // namespace semailles::progress
