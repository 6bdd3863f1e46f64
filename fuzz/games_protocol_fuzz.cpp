// The backend's games-service operations with whatever form the body gives, on a fresh in-memory
// store where the name "fuzz" is claimed with the token "t".
#include "server/backend/games_identity.h"
#include "server/backend/games_protocol.h"
#include "server/backend/sqlite_store.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace semailles::backend;
    auto store = openSqliteStore(":memory:");
    store->claimGamesName({"fuzz", "fuzz", hashGamesToken("t"), hashGamesToken("c")});
    ClaimBounds claims(*store);
    GamesProtocol protocol(*store, claims);
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    for (const char* path : {"/games/scores", "/games/scores", "/games/board", "/games/signin"}) {
        const Reply reply = protocol.handle(path, body);
        if (reply.status != 200 && reply.status != 400 && reply.status != 403 && reply.status != 409 &&
            reply.status != 429)
            __builtin_trap();
    }
    return 0;
}
