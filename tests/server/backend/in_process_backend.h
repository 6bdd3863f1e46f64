#pragma once

#include "server/backend/http_server.h"
#include "server/backend/passwords.h"
#include "server/backend/protocol.h"
#include "server/backend/zones.h"
#include "test_store.h"

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace semailles::backend::testing {

// Claims as wide as a test needs: a match a millisecond, a million saved, on the system clock.
inline ClaimRates wideClaimRates() {
    ClaimRates rates;
    rates.matchMillis = 1;
    rates.firstMatches = 1'000'000;
    rates.savedMatches = 1'000'000;
    return rates;
}

// The whole backend, served on a free loopback port from a thread of the test.
class InProcessBackend {
  public:
    // The tests' default login limits and claim rates are wide: most tests log in and post results
    // more often than a player could.
    // port 0 picks a free one; a given port lets a test bring a stopped backend back where it was.
    explicit InProcessBackend(const TestStore& where, const HttpSettings& settings = {}, int port = 0,
                              LoginLimits loginLimits = {0, 0},
                              std::chrono::milliseconds pushWait = std::chrono::seconds(25),
                              ClaimRates claimRates = wideClaimRates());
    ~InProcessBackend();

    std::string url() const;
    int port() const { return server_->port(); }
    Store& store() { return *store_; }
    const ZoneMap& zones() const { return zones_; }
    std::vector<std::string> logLines();

  private:
    std::unique_ptr<Store> store_;
    ZoneMap zones_;
    Passwords passwords_{4};
    std::unique_ptr<Protocol> protocol_;
    std::mutex logMutex_;
    std::vector<std::string> log_;
    std::unique_ptr<HttpServer> server_;
    std::thread thread_;
};

} // namespace semailles::backend::testing
