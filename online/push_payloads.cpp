#include "online/push_payloads.h"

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
    return p.dump();
}

} // namespace

std::string universalFullDateTime(std::chrono::system_clock::time_point utc) {
    static constexpr std::array<const char*, 7> kDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                         "Thursday", "Friday", "Saturday"};
    static constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                            "May",       "June",     "July",     "August",
                                                            "September", "October",  "November", "December"};
    auto days = std::chrono::floor<std::chrono::days>(utc);
    std::chrono::year_month_day date{days};
    std::chrono::hh_mm_ss time{std::chrono::floor<std::chrono::seconds>(utc - days)};
    std::chrono::weekday weekday{days};
    char text[80];
    std::snprintf(text, sizeof text, "%s, %s %02u, %d %02d:%02d:%02d", kDays[weekday.c_encoding()],
                  kMonths[static_cast<unsigned>(date.month()) - 1], static_cast<unsigned>(date.day()),
                  static_cast<int>(date.year()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
    return text;
}

std::string envoyerNotificationAjoutEtPartie(std::string_view type, std::string_view userId,
                                             std::string_view pseudoJoueur,
                                             std::chrono::system_clock::time_point now) {
    std::string n(pseudoJoueur);
    Json contents;
    if (type == "ajout") {
        contents["en"] = n + " just add you to his list of players. Add him to be able to play with him.";
        contents["fr"] =
            n + " vient de vous rajouter dans sa liste de joueurs. Rajouter le pour pouvoir jouer avec lui.";
        contents["es"] = n + " te ha añadido a su lista de jugadores. Añádelo para poder jugar con él.";
        contents["ja"] = n + "があなたをプレイヤーリストに追加しました。追加し返すと一緒に遊べます。";
        contents["ru"] = n + " добавил вас в свой список игроков. Добавьте его, чтобы играть вместе.";
    } else {
        contents["en"] = n + " challenges you in a game. He's waiting for you.";
        contents["fr"] = n + " vous défie dans une partie. Il vous attend.";
        contents["es"] = n + " te desafía a una partida. Te está esperando.";
        contents["ja"] = n + "があなたに対戦を申し込みました。あなたを待っています。";
        contents["ru"] = n + " вызывает вас на партию. Он ждёт вас.";
    }
    return finish(payload(std::move(contents), {std::string(userId)}), now, std::chrono::seconds(10));
}

std::string alerteAttaque(const std::vector<std::string>& ids, int numZone, std::string_view attaquant,
                          std::string_view nomJoueurParDefaut, std::chrono::system_clock::time_point now) {
    std::string a(attaquant.empty() ? nomJoueurParDefaut : attaquant);
    Json contents;
    contents["en"] = a + " is attacking an area you're defending. Be the first to confront him";
    contents["fr"] = a + " attaque une zone que tu défends. Soit le premier à l'affronter";
    contents["es"] = a + " ataca una zona que defiendes. Sé el primero en enfrentarte a él";
    contents["ja"] = a + "があなたの守るゾーンを攻撃しています。最初に迎え撃とう";
    contents["ru"] = a + " атакует зону, которую вы защищаете. Будьте первым, кто примет бой";
    Json p = payload(std::move(contents), ids);
    p["data"] = Json{{"numZone", std::to_string(numZone)},
                     {"nomRoom", std::to_string(numZone) + std::string(attaquant)}};
    return finish(std::move(p), now, std::chrono::seconds(1));
}

} // namespace semailles::online
