#pragma once

#include "server/backend/store.h"

#include <memory>
#include <string>

namespace semailles::backend {

// Connects with a libpq connection string and migrates the schema. Throws StoreError.
std::unique_ptr<Store> openPostgresStore(const std::string& conninfo, int maxConnections);

} // namespace semailles::backend
