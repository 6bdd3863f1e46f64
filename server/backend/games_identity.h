#pragma once

#include "server/backend/store.h"

#include <string>
#include <string_view>

namespace semailles::backend {

// A games-service name is claimed once and proved afterwards by the secret token handed out then.
// Only the token's hash is stored, so a copy of the store proves nobody.

// 32 random bytes as 64 lowercase hex digits.
std::string newGamesToken();
std::string hashGamesToken(std::string_view token);
// Whether `token` is the one `name` was given when it was claimed; false for an unclaimed name.
// Throws StoreError when the store cannot say.
bool provesGamesName(Store& store, std::string_view name, std::string_view token);

} // namespace semailles::backend
