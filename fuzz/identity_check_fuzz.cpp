// The backend's identity check with whatever form the body gives, on a fresh in-memory store where the
// games name "fuzz" is claimed with the token "t": any answer but proven, not proven or a bad form is a fault.
#include "server/backend/games_identity.h"
#include "server/backend/identity_check.h"
#include "server/backend/sqlite_store.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace semailles::backend;
    auto store = openSqliteStore(":memory:");
    store->claimGamesName({"fuzz", "fuzz", hashGamesToken("t"), {}});
    IdentityCheck check(*store);
    const Reply reply = check.handle(std::string_view(reinterpret_cast<const char*>(data), size));
    if (reply.status != 200 && reply.status != 400 && reply.status != 403) __builtin_trap();
    return 0;
}
