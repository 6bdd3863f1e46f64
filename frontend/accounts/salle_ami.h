#pragma once

#include "platform/services/random.h"
#include "platform/services/rooms.h"

#include <string>
#include <vector>

namespace semailles::frontend {

// The name of the room of a game with a friend: the friend's name followed by |a - b| in decimal, a
// uniform in 0..99 and b in 0..9, so at most two digits longer than the name.
std::string nomSalleAmi(const std::string& nomAmi, platform::Random& random);

// The room a friend who invites this player waits in: the first friend room of the list (not one of
// random matchmaking) with a seat free, named after `pseudo` followed by one or two digits;
// nullptr when none.
const platform::RoomListing* salleDInvitation(const std::vector<platform::RoomListing>& salles,
                                              const std::string& pseudo);

} // namespace semailles::frontend
