/*
 * Keeps the newest zone snapshot and serves it as JSON text. Snapshots enter through install,
 * which drops the cached text when the zones change; answer rebuilds it on the next request and
 * reuses it until then. One mutex guards the snapshot, its arrival time and the text.
 */
#include "server/backend/zone_board.h"

#include "server/backend/zone_rules.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace semailles::backend {

void ZoneBoard::install(ZoneSnapshot snapshot) {
    std::lock_guard lock(mutex_);
    bool leased = lease_ > Clock::duration::zero();
    // With version 7 held, 6 is refused, 8 replaces it, and another 7 only restarts the lease, or
    // does nothing without one.
    if (held_ && (held_->version > snapshot.version || (held_->version == snapshot.version && !leased))) return;
    heldSince_ = now_();
    if (held_ && held_->version == snapshot.version) return; // renewed: the same zones
    held_ = std::move(snapshot);
    json_.reset();
}

// Reads guarded members without locking, so callers must hold mutex_. A zero lease never expires.
bool ZoneBoard::fresh(Clock::time_point now) const {
    return held_ && (lease_ == Clock::duration::zero() || now - heldSince_ < lease_);
}

std::optional<std::string> ZoneBoard::answer() {
    std::shared_ptr<const std::string> json;
    {
        std::lock_guard lock(mutex_);
        if (!fresh(now_())) return std::nullopt;
        if (!json_) json_ = std::make_shared<const std::string>(zoneListJson(map_, held_->states));
        json = json_;
    }
    // The local shared_ptr keeps the text alive if install resets json_ meanwhile, so the copy
    // needs no lock.
    return *json;
}

bool ZoneBoard::answersNow() {
    std::lock_guard lock(mutex_);
    return fresh(now_());
}

std::string zoneListJson(const ZoneMap& map, const std::vector<ZoneState>& states) {
    using Json = nlohmann::ordered_json;
    Json list = Json::array();
    for (std::size_t i = 0; i < map.zones.size(); ++i) {
        const ZoneInfo& info = map.zones[i];
        // States pair with zones by position: states needs at least as many entries, in map order.
        const ZoneState& s = states[i];
        std::string gauge = gaugeText(info, s);
        // Stays 0 if the text does not start with a number.
        double gaugeValue = 0;
        std::from_chars(gauge.data(), gauge.data() + gauge.size(), gaugeValue);
        list.push_back(Json{{"numero", info.numero},
                            {"royaumeactuelle", teamName(s.royaumeactuelle)},
                            {"scorerouge", s.scorerouge},
                            {"scorebleu", s.scorebleu},
                            {"nbvictoirerequise", s.hold},
                            {"etatjauge", gaugeValue},
                            {"isactiver", isOpen(map, states, i) ? "true" : "false"},
                            {"profondeur", info.profondeur},
                            {"datedernierenotif", s.datedernierenotif},
                            {"isnotifsent", s.isnotifsent ? "true" : "false"}});
    }
    // Invalid UTF-8 becomes a replacement character instead of making dump throw.
    return list.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace semailles::backend
