#include "match/model/un_trou.h"

#include "board/hole_names.h"
#include "match/config/match_config.h"
#include "match/seams/online_match.h"
#include "match/turn/partie_state.h"
#include "match/model/side_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/text.h"
#include "platform/services/random.h"

#include <cmath>

namespace semailles::match {

std::string labelNombre(int count) { return "<b>" + std::to_string(count) + "</b>"; }

void UnTrou::setTextNbPion(const std::string& text) {
    if (textnbPion) textnbPion->text = text;
}

void UnTrou::setNbEtLabel(int count) {
    setNbPion(count);
    setTextNbPion(labelNombre(count));
}

platform::GameObject* UnTrou::RemoveFirst() {
    if (listePion.empty()) return nullptr;
    platform::GameObject* first = listePion.front();
    listePion.pop_front();
    return first;
}

platform::Vec3 UnTrou::getRandomPointForPawn(platform::Random& random) const {
    constexpr float radius = 21;
    constexpr float turn = 6.28318530718f;
    // The square root keeps the points uniform over the disc rather than crowded at its centre.
    const float r = radius * std::sqrt(random.rangeFloat(0, 1));
    const float a = turn * random.rangeFloat(0, 1);
    const platform::Vec3 at = gameObject().transform.position;
    return {at.x + r * std::cos(a), at.y + r * std::sin(a), at.z};
}

void UnTrou::awake() { touche_ = &state<TrouTouche>(); }

void UnTrou::update() {
    auto& touche = *touche_;
    if (touche.nomTrouDetecteApresClickPion.empty()) return;
    platform::GameObject* hole = engine().find(touche.nomTrouDetecteApresClickPion);
    touche.GoTrouDetecteApresClick = hole ? hole->getComponent<UnTrou>() : nullptr;
    state<PartieState>().calculStat = true;
    touche.nomTrouDetecteApresClickPion.clear();
}

void toucherTrou(platform::Engine& engine, std::string_view nomControle) {
    if (nomControle.empty()) return;
    const std::string nom(nomControle.substr(0, nomControle.size() - 1));
    auto& touche = engine.state<TrouTouche>();
    if (!touche.nomTrouDetecteApresClickPion.empty()) return;
    const bool humain = engine.state<Humain>().jeJoue && board::IsHumainTour(nom);
    const bool bot = engine.state<Bot>().jeJoue && board::IsIATour(nom);
    if (!humain && !bot) return;
    if (engine.state<MatchConfig>().isOnline) {
        auto& online = engine.state<OnlineState>();
        const bool local = online.isRouge ? humain : bot;
        if (local && online.match) online.match->envoyerTrou(nom);
        return;
    }
    engine.state<PartieState>().isok = "ok";
    touche.nomTrouDetecteApresClickPion = nom;
}

} // namespace semailles::match
