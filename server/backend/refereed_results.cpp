/*
 * Turns a match report posted by the room service into one booking in the store. The body is
 * decoded, then the service credential is checked, then the fields, and the store is first asked
 * about the match once they have passed. After that the user ids become accounts, the zone points
 * are settled, the winner's claim is spent and the match is booked, in that order. Zone points can
 * be refused while the match itself is still booked.
 */
#include "server/backend/refereed_results.h"

#include "server/backend/credentials.h"
#include "server/backend/form.h"
#include "server/backend/zone_rules.h"

#include <sodium.h>

#include <charconv>

namespace semailles::backend {
namespace {

constexpr std::string_view kOperation = "rooms.result";

Reply text(int status, std::string_view line) {
    return Reply{status, "text/plain; charset=utf-8", std::string(line) + "\n", kOperation};
}

// Hashing brings secrets of different lengths to one fixed size, so that two of them can be
// compared byte by byte. The result is raw bytes, not text.
std::string hashOf(std::string_view secret) {
    unsigned char out[crypto_generichash_BYTES];
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(secret.data()), secret.size(),
                       nullptr, 0);
    return std::string(reinterpret_cast<const char*>(out), sizeof out);
}

bool idText(std::string_view s, std::size_t max) {
    if (s.empty() || s.size() > max) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_'))
            return false;
    return true;
}

// The whole field must be a number: "12x" leaves characters over and "+3" does not start as one,
// so they give nothing, as do an absent field and a value beyond 64 bits. A minus sign is
// accepted, so callers check the range.
std::optional<std::int64_t> integer(const std::string* field) {
    if (!field || field->empty()) return std::nullopt;
    std::int64_t n = 0;
    auto [end, ec] = std::from_chars(field->data(), field->data() + field->size(), n);
    if (ec != std::errc() || end != field->data() + field->size()) return std::nullopt;
    return n;
}

} // namespace

int attackBonus(std::string_view attack) {
    if (attack == "Eclair") return 5;
    if (attack == "Meteorite") return 10;
    return 1;
}

RefereedResults::RefereedResults(Store& store, const ZoneMap& zones, ZoneBoard& zoneBoard, ClaimBounds& claims,
                                 std::optional<std::string> credential)
    : store_(store), zones_(zones), zoneBoard_(zoneBoard), claims_(claims),
      credentialHash_(credential ? hashOf(*credential) : std::string()) {}

bool RefereedResults::credentialMatches(std::string_view sent) const {
    if (credentialHash_.empty() || sent.empty() || sent.size() > Limits::credential) return false;
    const std::string hash = hashOf(sent);
    // sodium_memcmp takes the same time wherever the first difference lies, so the answer's delay
    // does not tell how much of the hash matched.
    return sodium_memcmp(hash.data(), credentialHash_.data(), hash.size()) == 0;
}

std::string RefereedResults::accountOf(const std::string& userId) {
    // A device that plays under its push id plays for the account that holds that push id.
    if (isPushId(userId)) return store_.pushIdOwner(userId).value_or(std::string());
    if (auto account = store_.findAccount(userId)) return account->pseudo;
    // The normal form is looked up just when it differs from the id, as the same lookup has
    // already failed above.
    if (auto name = names_.normalise(userId); name && name->text != userId)
        if (auto account = store_.findAccount(name->text)) return account->pseudo;
    return {};
}

Reply RefereedResults::handle(std::string_view body) {
    std::string error;
    auto form = Form::decode(body, error);
    if (!form) return text(400, error);
    if (credentialHash_.empty()) return text(403, "booking off");
    const std::string* service = form->find("service");
    if (!service || !credentialMatches(*service)) return text(403, "service credential refused");

    const std::string *match = form->find("match"), *red = form->find("red"), *blue = form->find("blue"),
                      *winner = form->find("winner"), *variant = form->find("variant"),
                      *zone = form->find("zone"), *attack = form->find("attack"), *forfeit = form->find("forfeit"),
                      *team = form->find("team");
    if (!match || !idText(*match, Limits::matchId)) return text(400, "match is an id of letters, digits, - and _");
    // Both pointers are checked here, before the comparison below reads through them.
    for (const std::string* id : {red, blue})
        if (!id || id->empty() || id->size() > Limits::userId || !isValidUtf8(*id))
            return text(400, "red and blue are the players' user ids");
    if (*red == *blue) return text(400, "one player on both sides");
    if (!winner || (*winner != "red" && *winner != "blue")) return text(400, "winner is red or blue");
    auto moves = integer(form->find("moves"));
    if (!moves || *moves < 1 || *moves > Limits::moves) return text(400, "moves is the number of moves played");
    if (!variant || (*variant != "NdiriNaMo" && *variant != "Avion")) return text(400, "variant is NdiriNaMo or Avion");
    if (forfeit && *forfeit != "1") return text(400, "forfeit is 1 when the loser left");
    std::optional<std::size_t> zoneIndex;
    std::optional<Team> attackerTeam;
    // One of the three fields is enough to make this a map match, and then each of them must be
    // present and valid.
    if (zone || attack || team) {
        auto numero = integer(zone);
        auto index = numero ? zones_.indexOf(*numero) : std::nullopt;
        if (!index) return text(400, "zone is a zone's number");
        if (!attack || (*attack != "Fleche" && *attack != "Eclair" && *attack != "Meteorite"))
            return text(400, "attack is Fleche, Eclair or Meteorite");
        attackerTeam = team ? parseTeam(*team) : std::nullopt;
        if (!attackerTeam) return text(400, "team is the attacker's, Rouge or Bleu");
        zoneIndex = static_cast<std::size_t>(*index);
    }

    try {
        // A report sent again (its answer lost) spends nothing more.
        if (store_.matchBooked(*match)) return text(200, "already booked");
        const bool redWon = *winner == "red";
        const std::string redAccount = accountOf(*red), blueAccount = accountOf(*blue);
        // Winner first, then loser. Either stays empty when that player has no account, and the
        // other side is still booked.
        MatchBooking booking{*match, redWon ? redAccount : blueAccount, redWon ? blueAccount : redAccount, {}};
        std::string refusedPoints;
        // The attacker (the room's first player) names its zone, attack and team: the team must be the
        // one the backend keeps for it (its first, when it has none yet), the zone one a team can fight
        // over now; the defender is of the other team unless the backend keeps another for it.
        if (zoneIndex) {
            const Team attacker = redAccount.empty() ? *attackerTeam : store_.keepTeam(redAccount, attackerTeam);
            if (attacker != *attackerTeam) {
                refusedPoints = "team refused: not the attacker's";
            } else if (!isOpen(zones_, store_.zoneStates(zones_), *zoneIndex)) {
                refusedPoints = "zone locked: no points";
            } else {
                const Team other = attacker == Team::Rouge ? Team::Bleu : Team::Rouge;
                const Team defender = blueAccount.empty() ? other : store_.keepTeam(blueAccount, other);
                // The defender's win, and a match the other player left, count as a lightning.
                const int inc = 1 + attackBonus(redWon && !forfeit ? *attack : "Eclair");
                booking.zone = MatchBooking::ZonePoints{*zoneIndex, redWon ? attacker : defender, inc};
            }
        }
        // Throws ClaimRefused when the winner is too soon, so it has to come before bookMatch: a
        // refused report leaves the match unbooked and can be sent again later.
        if (!booking.winner.empty()) claims_.refereedWin(booking.winner);
        BookingOutcome outcome = store_.bookMatch(zones_, booking);
        // Two copies of a report can both pass the matchBooked test above; bookMatch lets just one
        // of them in, and the other ends here.
        if (!outcome.booked) return text(200, "already booked");
        if (outcome.zones) zoneBoard_.install(std::move(*outcome.zones));
        return text(200, refusedPoints.empty() ? "booked" : "booked\n" + refusedPoints);
    } catch (const ClaimRefused& refused) {
        return text(refused.status, refused.message);
    } catch (const StoreError&) {
        return text(503, "store unavailable");
    }
}

} // namespace semailles::backend
