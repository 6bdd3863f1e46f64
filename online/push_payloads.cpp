/*
 * Builds push requests as JSON text. Both notification builders get their wording from
 * noticeContents, have payload lay out the common members and end with finish, which adds the send
 * time and serializes, so any extra member must be set before that call. The current time is an
 * argument, which makes the result depend on the inputs alone.
 */
#include "online/push_payloads.h"

#include "online/notice_texts.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>

namespace semailles::online {
namespace {

using Json = nlohmann::ordered_json;

Json payload(Json contents, const std::vector<std::string>& ids) {
    Json p;
    p["contents"] = std::move(contents);
    p["include_player_ids"] = ids;
    p["small_icon"] = "ic_launcher";
    p["large_icon"] = "ic_launcher";
    p["android_sound"] = "percu_zen";
    p["ios_sound"] = "percu_zen";
    return p;
}

std::string finish(Json p, std::chrono::system_clock::time_point now, std::chrono::seconds delay) {
    p["send_after"] = universalFullDateTime(now + delay);
    // dump() throws when a string is not valid UTF-8, so the names and ids passed in must be.
    return p.dump();
}

} // namespace

std::string universalFullDateTime(std::chrono::system_clock::time_point utc) {
    static constexpr std::array<const char*, 7> kDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                         "Thursday", "Friday", "Saturday"};
    static constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                            "May",       "June",     "July",     "August",
                                                            "September", "October",  "November", "December"};
    // floor rounds down even before 1970, so the time of day left over is never negative; one
    // second before the epoch gives December 31, 23:59:59.
    auto days = std::chrono::floor<std::chrono::days>(utc);
    std::chrono::year_month_day date{days};
    std::chrono::hh_mm_ss time{std::chrono::floor<std::chrono::seconds>(utc - days)};
    std::chrono::weekday weekday{days};
    char text[80];
    // c_encoding() counts from Sunday as 0, matching kDays, while months count from 1, hence the
    // minus one. Fractions of a second are already dropped.
    std::snprintf(text, sizeof text, "%s, %s %02u, %d %02d:%02d:%02d", kDays[weekday.c_encoding()],
                  kMonths[static_cast<unsigned>(date.month()) - 1], static_cast<unsigned>(date.day()),
                  static_cast<int>(date.year()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
    return text;
}

std::string envoyerNotificationAjoutEtPartie(std::string_view type, std::string_view userId,
                                             std::string_view pseudoJoueur,
                                             std::chrono::system_clock::time_point now) {
    const NoticeKind kind = type == "ajout" ? NoticeKind::FriendRequest : NoticeKind::Invitation;
    return finish(payload(noticeContents(kind, pseudoJoueur), {std::string(userId)}), now, std::chrono::seconds(10));
}

std::string alerteAttaque(const std::vector<std::string>& ids, int numZone, std::string_view attaquant,
                          std::string_view nomJoueurParDefaut, std::chrono::system_clock::time_point now) {
    // The default name only replaces an empty attaquant in the text; nomRoom below uses attaquant
    // as given.
    Json p = payload(noticeContents(NoticeKind::ZoneAlert, attaquant.empty() ? nomJoueurParDefaut : attaquant), ids);
    // Zone 12 attacked by "Awa" gives numZone "12", a string, and nomRoom "12Awa"; with an empty
    // attaquant nomRoom is just "12".
    p["data"] = Json{{"numZone", std::to_string(numZone)},
                     {"nomRoom", std::to_string(numZone) + std::string(attaquant)}};
    return finish(std::move(p), now, std::chrono::seconds(1));
}

} // namespace semailles::online
