#pragma once

#include "server/backend/claim_bounds.h"
#include "server/backend/player_names.h"
#include "server/backend/protocol.h"
#include "server/backend/store.h"
#include "server/backend/zone_board.h"
#include "server/backend/zones.h"

#include <optional>
#include <string>
#include <string_view>

namespace semailles::backend {

// What a won map match adds to the zone on top of its one victory, by the attack the room names. The
// defender's win, and a match the loser left, count as a lightning, as the game counted them.
int attackBonus(std::string_view attack);

// The room service's reports of the matches it refereed:
//   POST /rooms/result  service, match, red, blue, winner, moves, variant[, forfeit][, zone, attack]
// `service` is the credential both servers are configured with; without it (or with another) the
// answer is 403 and nothing changes. Each match id is booked once: the winner's and the loser's
// online record and, for a map match, the zone's points for the winner's team, in one transaction;
// the same report again is answered "already booked". A winner is booked no faster than one match
// every 5 s (ClaimBounds), as any claim: past that 429. Bad input is a 400, a failing store a 503.
class RefereedResults {
  public:
    static constexpr std::string_view kPath = "/rooms/result";
    struct Limits {
        static constexpr std::size_t userId = 128;
        static constexpr std::size_t matchId = 64;
        static constexpr std::size_t credential = 512;
        static constexpr int moves = 100'000;
    };

    // No credential: booking is off and every report is refused.
    RefereedResults(Store& store, const ZoneMap& zones, ZoneBoard& zoneBoard, ClaimBounds& claims,
                    std::optional<std::string> credential);

    Reply handle(std::string_view body);

  private:
    // The account a proven room id stands for: the account holding it when it is a push id, else the name
    // as stored, else the account of its normal form (a games-service name); empty for none.
    std::string accountOf(const std::string& userId);
    bool credentialMatches(std::string_view sent) const;

    Store& store_;
    const ZoneMap& zones_;
    ZoneBoard& zoneBoard_;
    ClaimBounds& claims_;
    std::string credentialHash_; // empty: booking off
    PlayerNames names_;
};

} // namespace semailles::backend
