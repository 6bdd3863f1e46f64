#include "match/model/un_trou.h"

#include "board/hole_names.h"
#include "match/config/match_config.h"
#include "match/model/match_board.h"
#include "match/model/move_requests.h"
#include "match/seams/online_match.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/text.h"
#include "platform/services/random.h"

#include <cmath>

namespace semailles::match {

std::string labelNombre(int count) { return "<b>" + std::to_string(count) + "</b>"; }

// Until awake() has run there is no board, and the count reads 0.
int UnTrou::nbPion() const { return board_ ? board_->count(side_, coord_) : 0; }

void UnTrou::setTextNbPion(const std::string& text) {
    if (textnbPion) textnbPion->text = text;
}

void UnTrou::afficher(int count) { setTextNbPion(labelNombre(count)); }

platform::Vec3 UnTrou::getRandomPointForPawn(platform::Random& random) const {
    constexpr float radius = 21;
    constexpr float turn = 6.28318530718f;
    // The square root keeps the points uniform over the disc rather than crowded at its centre.
    const float r = radius * std::sqrt(random.rangeFloat(0, 1));
    // A first draw of 0.25 gives r = 10.5: a quarter of the points fall within half the radius,
    // which holds a quarter of the area.
    const float a = turn * random.rangeFloat(0, 1);
    const platform::Vec3 at = gameObject().transform.position;
    return {at.x + r * std::cos(a), at.y + r * std::sin(a), at.z};
}

void UnTrou::awake() { board_ = &state<MatchBoard>(); }

void toucherTrou(platform::Engine& engine, std::string_view nomControle) {
    if (nomControle.empty()) return;
    const std::string nom(nomControle.substr(0, nomControle.size() - 1));
    const auto trou = board::parseHoleName(nom);
    if (!trou) return;
    // Someone watching another device's match touches nothing of it.
    if (!engine.state<MatchConfig>().match.played()) return;
    if (engine.state<MatchConfig>().isOnline()) {
        // The networked match sends what this device may play; the room plays it on both devices.
        if (auto online = engine.state<OnlineState>().match) online->envoyerTrou(nom);
        return;
    }
    engine.state<MoveRequests>().push({trou->side, trou->hole, MoveSource::Touch});
}

} // namespace semailles::match
