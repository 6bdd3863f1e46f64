#pragma once

#include "server/backend/store.h"

#include <memory>
#include <string>

namespace semailles::backend {

// Opens (creating it if needed) the SQLite file and migrates its schema. Throws StoreError.
std::unique_ptr<Store> openSqliteStore(const std::string& path);

} // namespace semailles::backend
