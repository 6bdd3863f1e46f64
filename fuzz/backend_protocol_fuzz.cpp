// Every operation of the backend with whatever fields the body gives, on a fresh in-memory store.
#include "server/backend/passwords.h"
#include "server/backend/protocol.h"
#include "server/backend/sqlite_store.h"
#include "server/backend/zones.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace semailles::backend;

const ZoneMap& zoneMap() {
    static const ZoneMap map = [] {
        std::string error;
        std::ifstream in(SEMAILLES_SOURCE_ZONES);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        auto parsed = parseZoneMap(text, error);
        if (!parsed) __builtin_trap();
        return *parsed;
    }();
    return map;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Passwords passwords(1);
    auto store = openSqliteStore(":memory:");
    store->initZones(zoneMap());
    Protocol protocol(*store, zoneMap(), passwords, [] { return std::string("2026-01-01 00:00:00"); });
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    // Two posts of the same body: the second meets what the first stored.
    for (int i = 0; i < 2; ++i) {
        const Reply reply = protocol.handle(body);
        if (reply.status != 200 && reply.status != 400 && reply.status != 403 && reply.status != 429) __builtin_trap();
    }
    return 0;
}
