/*
 * Turns a match that has just ended into a MatchRecord and adds it to the history. archiverPartie
 * checks that a history is set and that the kind is one to keep; recordOfMatch then gathers sides,
 * names, moves and scores from the engine's state and has findStart work out a start from the
 * moves and the last board. It reads live state, so it must run before that state is reset for
 * another match.
 */
#include "history/recorder/match_recorder.h"

#include "history/record_names.h"
#include "history/start_position.h"
#include "match/config/match_config.h"
#include "match/kinds/boss.h"
#include "match/model/match_board.h"
#include "match/model/side_registry.h"
#include "match/seams/online_match.h"
#include "match/turn/partie_state.h"
#include "match/turn/traitements_state.h"
#include "platform/engine/engine.h"
#include "progress/files/nom_en_ligne.h"
#include "progress/files/utils_sauvegarde.h"

#include <chrono>
#include <ctime>

namespace semailles::history {

namespace {

// The epoch gives "1970-01-01 00:00:00". Fields run from year to second, zero padded, so the texts
// sort in time order.
std::string utcText(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

} // namespace

std::optional<MatchKind> kindOfMatch(platform::Engine& engine) {
    using Kind = match::MatchSpec::Kind;
    switch (engine.state<match::MatchConfig>().match.kind) {
    case Kind::Tutorial:
    case Kind::Watching: return std::nullopt;
    case Kind::Classic: return MatchKind::Classic;
    case Kind::TwoPlayers: return MatchKind::TwoPlayers;
    case Kind::Boss: return MatchKind::StoryBoss;
    case Kind::Challenge: return MatchKind::Challenge;
    case Kind::OnlineRandom:
    case Kind::OnlineFriend: return MatchKind::Online;
    case Kind::MapAttack:
    case Kind::MapDefence:
    case Kind::MapComputer: return MatchKind::Map;
    case Kind::Master: return MatchKind::Master;
    }
    // Reached by a kind with no case above; without a default label the compiler can warn about
    // one.
    return MatchKind::Classic;
}

MatchRecord recordOfMatch(platform::Engine& engine, board::Side perdant) {
    const auto& config = engine.state<match::MatchConfig>();
    const auto& traitements = engine.state<match::TraitementsState>();
    const auto& board = engine.state<match::MatchBoard>();
    MatchRecord record;
    record.date = utcText(engine.clock().utcNow());
    // archiverPartie has already turned away kinds without a value, so the fallback only serves a
    // direct caller.
    record.kind = kindOfMatch(engine).value_or(MatchKind::Classic);
    record.plan = config.planChoisi;
    record.variant = config.modeChoisi;
    // Only an online player for whom isRouge is false sits on the Bot side; offline, Humain is the
    // local side, even with two players.
    record.local = config.isOnline() && !engine.state<match::OnlineState>().isRouge ? board::Side::Bot
                                                                                  : board::Side::Humain;
    // Index 0 is Humain, index 1 Bot. When bossDuPlan gives null, the chain goes on to the
    // single-player test.
    if (config.isOnline())
        record.names = {engine.state<match::Humain>().nomJoueurOnline,
                        engine.state<match::Bot>().nomJoueurOnline};
    else if (const match::Boss* boss = config.isModeAventure() ? match::bossDuPlan(config.match.boss) : nullptr)
        record.names[1] = std::string(boss->nom);
    else if (config.isSinglePlayer())
        record.names[1] = engine.state<match::PartieState>().nompCpuGenere;
    // This device's player goes by its online name (the games service's, else its account's) when the match
    // gave none; an opponent without a name is the computer that took the seat (a map attack nobody defended).
    std::string& localName = record.names[static_cast<std::size_t>(sideIndex(record.local))];
    // localName refers into record.names, so assigning it fills the record itself.
    if (localName.empty()) {
        progress::UtilsSauvegarde files(engine.files(), engine.log(), engine.clock());
        localName = progress::nomEnLigne(engine.settings(), files);
    }
    std::string& otherName = record.names[static_cast<std::size_t>(sideIndex(board::other(record.local)))];
    if (config.isOnline() && otherName.empty()) otherName = engine.state<match::PartieState>().nompCpuGenere;
    for (const std::string& name : traitements.coupsDeLaPartie)
        if (auto hole = board::parseHoleName(name)) record.moves.push_back(*hole);
    const Position last{board.half(board::Side::Humain), board.half(board::Side::Bot)};
    // Needs the moves parsed above, in playing order, and the board as the match left it.
    const FoundStart found = findStart(record.plan, record.variant, record.moves, last);
    record.start = found.start;
    // The record holds what the rules can play again: moves undone, or after a board changed outside the
    // rules, are left out.
    record.moves = found.moves;
    record.swappedAfter = found.swappedAfter;
    // Looks at the kept moves, not the whole match; with none, record.first keeps its default.
    if (!record.moves.empty()) record.first = record.moves.front().side;
    record.winner = board::other(perdant);
    // The replay holds at least the start, so back() is valid without moves. Counting seeds here
    // rather than on the live board keeps them in step with the kept moves even when reachesEnd is
    // false.
    const Position end =
        replayMoves(record.start, record.moves, record.variant, record.swappedAfter).positions.back();
    record.seeds = {end[0].total(), end[1].total()};
    record.scores = {traitements.scoreRougePartie, traitements.scoreBleuPartieJoueur2};
    if (!found.reachesEnd)
        engine.log().info(
            "history: the moves of this match do not lead to its last board from a known layout; "
            "the first " +
            std::to_string(found.moves.size()) + " are kept");
    return record;
}

void MatchRecorder::archiverPartie(board::Side perdant) {
    auto history = engine_.state<HistoryState>().history;
    // The local shared_ptr keeps the history alive until add returns.
    if (!history || !kindOfMatch(engine_)) return;
    history->add(recordOfMatch(engine_, perdant));
}

} // namespace semailles::history
