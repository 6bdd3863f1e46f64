#pragma once

#include "server/backend/zones.h"

#include <string>
#include <vector>

namespace semailles::backend {

// The conquest rules. Every function is deterministic: same map, same states, same result.
//
// A zone is open (can be fought over) when it lies on the border (depth 1), when it is held by
// the team that is not its home team, or when a neighbour is held by the other team. The rest of
// a homeland stays locked until the front reaches it.
bool isOpen(const ZoneMap& map, const std::vector<ZoneState>& states, std::size_t index);

// Points won by `team` on zone `index`. They always count in that team's score on the zone; on an
// open zone the holder's points reinforce its hold (up to the zone's strength) and the other
// team's points wear it down; when the hold reaches zero the zone changes hands and its new holder
// starts with a quarter of the strength. Points beyond zero are lost: one report takes one zone.
void applyIncrement(const ZoneMap& map, std::vector<ZoneState>& states, std::size_t index, Team team, int inc);

// "etatjauge": hold / strength, point as separator, at most three decimals.
std::string gaugeText(const ZoneInfo& info, const ZoneState& state);

} // namespace semailles::backend
