/*
 * Holds unsent scores in memory, in the order they were added, and mirrors them to a private file.
 * The file is read once, in the constructor; from then on the list in memory leads, and each add
 * or remove rewrites the whole file from it.
 */
#include "platform/games/pending_scores.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace semailles::platform {
namespace {

constexpr std::string_view kFile = "games_pending.json";

} // namespace

PendingScores::PendingScores(PrivateFiles& files) : files_(files) {
    auto text = files_.read(kFile);
    if (!text) return;
    auto list = nlohmann::json::parse(*text, nullptr, false);
    if (!list.is_array()) return;
    // A post the file holds in any other shape is dropped: it could never be sent.
    auto hasText = [](const nlohmann::json& item, const char* field) {
        // The contains test must come first: indexing a const JSON object with an absent key is
        // undefined behaviour.
        return item.contains(field) && item[field].is_string() && !item[field].get<std::string>().empty();
    };
    for (const auto& item : list)
        if (item.is_object() && hasText(item, "id") && hasText(item, "board") && item.contains("score") &&
            item["score"].is_number_integer())
            posts_.push_back({item["id"], item["board"], item["score"]});
}

void PendingScores::add(Post post) {
    posts_.push_back(std::move(post));
    save();
}

void PendingScores::remove(const std::vector<std::string>& ids) {
    // Ids that match no post are ignored.
    std::erase_if(posts_,
                  [&](const Post& post) { return std::find(ids.begin(), ids.end(), post.id) != ids.end(); });
    save();
}

void PendingScores::save() {
    auto list = nlohmann::json::array();
    for (const Post& post : posts_)
        list.push_back({{"id", post.id}, {"board", post.board}, {"score", post.score}});
    files_.write(kFile, list.dump());
}

} // namespace semailles::platform
