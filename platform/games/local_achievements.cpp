/*
 * Keeps achievement percentages in one private JSON object, read afresh on each call and rewritten
 * whole on each report.
 */
#include "platform/games/local_achievements.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace semailles::platform {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kFile = "games_achievements.json";

Json readAll(const PrivateFiles& files) {
    auto text = files.read(kFile);
    Json all = text ? Json::parse(*text, nullptr, false) : Json::object();
    return all.is_object() ? all : Json::object();
}

} // namespace

bool LocalAchievements::report(const std::string& id, double percent) {
    Json all = readAll(files_);
    double before = all.contains(id) && all[id].is_number() ? all[id].get<double>() : 0.0;
    // With 40 stored, a report of 25 keeps 40 and one of 130 stores 100. An id that is missing or
    // holds no number counts as 0 before.
    all[id] = std::clamp(std::max(before, percent), 0.0, 100.0);
    return files_.write(kFile, all.dump());
}

std::vector<GamesService::Achievement> LocalAchievements::all() const {
    std::vector<GamesService::Achievement> list;
    const Json all = readAll(files_);
    for (const auto& [id, percent] : all.items())
        if (percent.is_number()) list.push_back({id, percent.get<double>()});
    return list;
}

} // namespace semailles::platform
