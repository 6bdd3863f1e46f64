#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace semailles::online {

// The notifications the game builds, as the JSON payload of the push service's creation request.
// Members in insertion order; "send_after" is `now` plus the kind's delay, in UTC, written with the
// universal full date/time pattern in the invariant culture ("Thursday, December 24, 2026 02:00:10").

// "ajout" after a friend addition; any other type is the game invitation ("jouer").
std::string envoyerNotificationAjoutEtPartie(std::string_view type, std::string_view userId,
                                             std::string_view pseudoJoueur,
                                             std::chrono::system_clock::time_point now);

// The attack alert to every defending subscriber; `attaquant` is the stored games-service name,
// `nomJoueurParDefaut` the text of "game.player1" that names an attacker without one.
std::string alerteAttaque(const std::vector<std::string>& ids, int numZone, std::string_view attaquant,
                          std::string_view nomJoueurParDefaut, std::chrono::system_clock::time_point now);

// The "U" rendering of a UTC time.
std::string universalFullDateTime(std::chrono::system_clock::time_point utc);

} // namespace semailles::online
