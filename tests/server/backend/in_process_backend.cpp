/*
 * Brings up a complete backend on the loopback interface for a test: the constructor fills the
 * store with zones, builds the protocol on it, and serves that over HTTP from a thread of its own.
 * It returns only once the server runs, so a test can post at once. The destructor stops the
 * server, then joins the thread.
 */
#include "in_process_backend.h"

#include <stdexcept>

namespace semailles::backend::testing {

InProcessBackend::InProcessBackend(const TestStore& where, const HttpSettings& settings, int port,
                                   LoginLimits loginLimits, std::chrono::milliseconds pushWait,
                                   ClaimRates claimRates)
    : store_(where.open()) {
    std::string error;
    auto zones = loadZoneMap(sourceZonesPath(), error);
    if (!zones) throw std::runtime_error(error);
    zones_ = std::move(*zones);
    store_->initZones(zones_);
    protocol_ = std::make_unique<Protocol>(*store_, zones_, passwords_,
                                           [] { return std::string("2026-01-02 03:04:05"); }, loginLimits, pushWait,
                                           std::move(claimRates));
    protocol_->keyStoredNames();
    // Lines may arrive from the serving side while a test calls logLines(), so both take
    // logMutex_.
    server_ = std::make_unique<HttpServer>(*protocol_, *store_, settings, metrics_, [this](std::string_view line) {
        std::lock_guard lock(logMutex_);
        log_.emplace_back(line);
    });
    // Throwing here is before the thread starts, so no joinable thread is left to be destroyed.
    if (!server_->bind("127.0.0.1", port)) throw std::runtime_error("cannot bind a loopback port");
    thread_ = std::thread([this] { server_->run(); });
    // stop() before the server listens would be lost; wait until it does.
    while (!server_->isRunning())
        std::this_thread::yield();
}

InProcessBackend::~InProcessBackend() {
    server_->stop();
    thread_.join();
}

std::string InProcessBackend::url() const {
    return "http://127.0.0.1:" + std::to_string(server_->port()) + "/connectunity/joueur.php";
}

std::vector<std::string> InProcessBackend::logLines() {
    std::lock_guard lock(logMutex_);
    return log_;
}

} // namespace semailles::backend::testing
