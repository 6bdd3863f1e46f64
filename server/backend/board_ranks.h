#pragma once

#include "server/backend/store.h"

#include <vector>

namespace semailles::backend {

// Ranks entries already sorted best first: equal scores share the rank of the first of them, and the
// next score ranks after all of them (1, 2, 2, 4).
void rankInOrder(std::vector<BoardEntry>& entries);

} // namespace semailles::backend
