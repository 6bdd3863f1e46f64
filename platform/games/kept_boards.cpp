/*
 * Turns boards into JSON and back, and keeps them in one file as an object keyed by board id. The
 * backend's answers and the kept copies pass the same checks, so a malformed row refuses its whole
 * board rather than leaving half of one. Keeping a board reads the whole file, changes one entry
 * and writes everything back.
 */
#include "platform/games/kept_boards.h"

#include <nlohmann/json.hpp>

namespace semailles::platform {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kFile = "games_boards.json";

std::optional<GamesService::Score> readScore(const Json& item) {
    // Score and rank must be JSON integers: 12 passes, 12.0 and "12" do not.
    if (!item.is_object() || !item.contains("player") || !item["player"].is_string() ||
        !item.contains("score") || !item["score"].is_number_integer() || !item.contains("rank") ||
        !item["rank"].is_number_integer())
        return std::nullopt;
    return GamesService::Score{item["player"], item["score"], item["rank"]};
}

std::optional<GamesService::Board> readBoard(const Json& value) {
    if (!value.is_object() || !value.contains("top") || !value["top"].is_array()) return std::nullopt;
    GamesService::Board board;
    for (const Json& item : value["top"]) {
        auto score = readScore(item);
        if (!score) return std::nullopt;
        board.top.push_back(*score);
    }
    // A missing "mine" and a null one both mean no row of the player's own.
    if (value.contains("mine") && !value["mine"].is_null()) {
        board.mine = readScore(value["mine"]);
        if (!board.mine) return std::nullopt;
    }
    return board;
}

Json scoreJson(const GamesService::Score& score) {
    return Json{{"player", score.player}, {"score", score.value}, {"rank", score.rank}};
}

Json boardJson(const GamesService::Board& board) {
    Json top = Json::array();
    for (const auto& score : board.top)
        top.push_back(scoreJson(score));
    return Json{{"top", top}, {"mine", board.mine ? scoreJson(*board.mine) : Json(nullptr)}};
}

Json readAll(const PrivateFiles& files) {
    auto text = files.read(kFile);
    // A missing file, or one that holds no JSON object, counts as empty, and the next keep()
    // starts it afresh.
    Json all = text ? Json::parse(*text, nullptr, false) : Json::object();
    return all.is_object() ? all : Json::object();
}

} // namespace

std::optional<GamesService::Board> readBoardAnswer(std::string_view json) {
    return readBoard(Json::parse(json, nullptr, false));
}

GamesService::Board KeptBoards::get(const std::string& boardId) const {
    Json all = readAll(files_);
    if (!all.contains(boardId)) return {};
    return readBoard(all[boardId]).value_or(GamesService::Board{});
}

void KeptBoards::keep(const std::string& boardId, const GamesService::Board& board, int asked) {
    Json all = readAll(files_);
    // With 10 rows kept, asked = 1 leaves those 10 and takes only the new mine; asked = 10
    // replaces them, even when fewer came back.
    GamesService::Board kept = board;
    if (all.contains(boardId))
        if (auto before = readBoard(all[boardId]); before && before->top.size() > static_cast<std::size_t>(asked))
            kept.top = std::move(before->top);
    all[boardId] = boardJson(kept);
    files_.write(kFile, all.dump());
}

} // namespace semailles::platform
