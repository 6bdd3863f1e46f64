#pragma once

#include "platform/services/clock.h"

#include <optional>
#include <string>
#include <string_view>

namespace semailles::progress {

// A calendar date as the settings keep it: day/month/year without leading zeros ("3/4/2026").
std::string texteDate(const platform::CalendarDate& date);
std::optional<platform::CalendarDate> lireDate(std::string_view texte);

// The older of two end dates, by year, then month, then day; the second when neither is older. An empty
// date loses against a non-empty one; a text that is no date counts as older than any date.
std::string plusAncienne(const std::string& premiere, const std::string& seconde);

} // namespace semailles::progress
