#pragma once

#include "server/backend/player_names.h"
#include "server/backend/store.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace semailles::backend {

// A games-service name is claimed once and proved afterwards by the secret token handed out then.
// Only the token's hash is stored, so a copy of the store proves nobody.

// 32 random bytes as 64 lowercase hex digits.
std::string newGamesToken();
std::string hashGamesToken(std::string_view token);
// Whether `token` is the one `name` (spelled exactly so) was given when it was claimed; false for
// an unclaimed name. Throws StoreError when the store cannot say.
bool provesGamesName(Store& store, std::string_view name, std::string_view token);
// Whether `token` is that of the games name standing for the account stored as `accountName`: the
// account's own spelling is compared, never a spelling that merely reads like it.
bool provesGamesAccount(Store& store, std::string_view accountName, std::string_view token);

// The keys of games names stored before games names were normalised, given in claim order. Names
// already in normal form come first, so that a look-alike spelling never takes the account of a
// name spelled exactly so. A name not in normal form stands for the account of its own spelling
// when one exists (made before account names were normalised), else for its normal form's.
std::vector<GamesNameKeys> keysOfStoredGamesNames(const std::vector<std::string>& names,
                                                  const PlayerNames& normaliser,
                                                  const std::function<bool(std::string_view)>& accountExists);

} // namespace semailles::backend
