/*
 * Lists the stored matches by filter and page, and reviews the one opened. open() starts a routine
 * that analyses the match a step per frame in reviewer_; when it is done, the result moves into
 * cursor_, which the step buttons and the chart then walk. So reviewer_ set means analysis is
 * running, cursor_ set means the review can be browsed, and neither means the list is showing.
 * Moves may be replayed by a second routine, which has to be stopped before the board is redrawn
 * for another reason.
 */
#include "frontend/matches/matches_screen.h"

#include "frontend/lang/lang.h"
#include "frontend/matches/match_files.h"
#include "frontend/matches/review_texts.h"
#include "frontend/matches/value_chart.h"
#include "frontend/widgets/screen_parts.h"
#include "history/review_chart.h"
#include "frontend/menus/scene_names.h"
#include "frontend/scenes/scene_loading.h"
#include "history/recorder/match_recorder.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/text.h"
#include "progress/settings_keys.h"

#include <algorithm>

namespace semailles::frontend {

using namespace platform;

namespace {

// Indexed by speed_, as kPauses is, so both need the same length and order.
constexpr std::array<const char*, 4> kSpeedKeys{"game.parties.lente", "game.parties.normale",
                                                "game.parties.rapide", "game.parties.instantanee"};

// The hole played, and the engine's when it is another.
constexpr Color kPlayedTint{1, 0.78f, 0.45f, 1};
constexpr Color kEngineTint{0.62f, 0.95f, 0.6f, 1};

std::string bold(int count) {
    return "<b>" + std::to_string(count) + "</b>";
}

// A null object, or one without a Button, is passed over.
void setInteractable(GameObject* object, bool on) {
    if (auto* button = object ? object->getComponent<Button>() : nullptr) button->interactable = on;
}

} // namespace

std::string MatchesScreen::text(std::string_view key) const {
    return Lang::Get(engine(), key);
}

// The returned function holds this screen, so it must not be kept beyond the screen's life.
TextOf MatchesScreen::texts() const {
    return [this](std::string_view key) { return text(key); };
}

void MatchesScreen::awake() {
    importPath->placeholder = exportPath->placeholder = text("game.parties.chemin");
    auto& settings = engine().settings();
    // The saved number is used as an index into kPauses and kSpeedKeys, so it is clamped to their
    // range; with nothing saved, speed_ keeps its default.
    if (settings.hasKey(progress::keys::vitesseRevue))
        speed_ = static_cast<std::size_t>(std::clamp(settings.getInt(progress::keys::vitesseRevue), 0,
                                                     static_cast<int>(kPauses.size()) - 1));
    showList();
}

void MatchesScreen::update() {
    if (!engine().input().backPressed()) return;
    if (opened())
        closeReview();
    else
        loadScene(engine(), kSceneMap);
}

// Filtered afresh at each call. Callers use the pointers at once and do not store them, so an
// import that grows the history leaves no old ones behind.
std::vector<const history::StoredMatch*> MatchesScreen::listed() const {
    const auto& history = engine().state<history::HistoryState>().history;
    if (!history) return {};
    return filtered(history->matches(), filter_);
}

void MatchesScreen::showList() {
    const TextOf lookup = texts();
    kindFilter->text = filter_.kind ? kindText(lookup, *filter_.kind) : text("game.parties.tousgenres");
    resultFilter->text = filter_.result == ResultFilter::All   ? text("game.parties.tousresultats")
                         : filter_.result == ResultFilter::Won ? text("game.parties.gagnees")
                                                               : text("game.parties.perdues");
    const auto matches = listed();
    // Rounds up: with 6 rows, 13 matches give (13 + 5) / 6 = 3 pages. An empty list still counts
    // as one page, which keeps pages - 1 from wrapping below zero.
    const std::size_t pages = matches.empty() ? 1 : (matches.size() + rows.size() - 1) / rows.size();
    // Brings the page back in range after showNextPage() has stepped past the end or the list has
    // shrunk.
    if (page_ >= pages) page_ = pages - 1;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // With 6 rows, row 3 of the second page (page_ = 1) shows match 9. Rows beyond the last
        // match are hidden.
        const std::size_t at = page_ * rows.size() + row;
        rows[row]->setActive(at < matches.size());
        if (at < matches.size())
            rows[row]->child(rows[row]->name() + "Text")->getComponent<Text>()->text =
                listLine(lookup, matches[at]->record);
    }
    // Tells an empty history from a filter that nothing fits, as the two get different messages.
    const bool kept = engine().state<history::HistoryState>().history &&
                      !engine().state<history::HistoryState>().history->matches().empty();
    empty->setActive(matches.empty());
    empty->getComponent<Text>()->text = text(kept ? "game.parties.aucunefiltre" : "game.parties.aucune");
    page->text = text("game.parties.page") + " " + std::to_string(page_ + 1) + "/" + std::to_string(pages);
    setInteractable(previousPage, page_ > 0);
    setInteractable(nextPage, page_ + 1 < pages);
}

void MatchesScreen::cycleKind() {
    filter_.kind = nextKind(filter_.kind);
    page_ = 0;
    showList();
}

void MatchesScreen::cycleResult() {
    filter_.result = nextResult(filter_.result);
    page_ = 0;
    showList();
}

void MatchesScreen::showPreviousPage() {
    if (page_ > 0) --page_;
    showList();
}

void MatchesScreen::showNextPage() {
    ++page_; // showList keeps it within the pages
    showList();
}

void MatchesScreen::open(int row) {
    const auto matches = listed();
    const std::size_t at = page_ * rows.size() + static_cast<std::size_t>(row);
    if (row < 0 || at >= matches.size()) return;
    // The running routine works on reviewer_, so it is stopped before a new reviewer takes that
    // place.
    stopReviewing();
    cursor_.reset();
    reviewer_.emplace(matches[at]->record);
    const TextOf lookup = texts();
    for (board::Side side : {board::Side::Humain, board::Side::Bot})
        names[static_cast<std::size_t>(history::sideIndex(side))]->text = sideName(lookup, *opened(), side);
    accuracyText->text.clear();
    speedText->text = text("game.parties.vitesse") + ": " + text(kSpeedKeys[speed_]);
    reviewMessage->text.clear();
    list->setActive(false);
    reviewPanel->setActive(true);
    for (GameObject* dot : chartDots) dot->setActive(false);
    chart->points = 0;
    for (auto& side : holes)
        for (HoleView& hole : side) hole.picture->color = Color::white();
    // There is no cursor to step with until the analysis ends; review() enables these again.
    for (GameObject* step : steps) setInteractable(step, false);
    // The starting position can be shown at once, as the replay's positions are there before the
    // analysis has run.
    showPosition(reviewer_->review().replay.positions.front());
    showProgress();
    reviewing_ = startRoutine(review());
}

platform::Routine MatchesScreen::review() {
    while (!reviewer_->done()) {
        // Waiting before each step lets a frame pass between steps, so the progress text is seen
        // and the back key still answers during a long analysis.
        co_await nextFrame();
        reviewer_->step();
        showProgress();
    }
    // Copied first, because take() empties the reviewer the record belongs to.
    history::MatchRecord record = reviewer_->record();
    cursor_.emplace(std::move(record), std::move(*reviewer_).take());
    reviewer_.reset();
    for (GameObject* step : steps) setInteractable(step, true);
    accuracyText->text = accuracyLine(texts(), cursor_->record(), cursor_->review());
    // Must come before showMove(), whose markChart() reads the line_ and turning_ filled here.
    layOutChart();
    showMove();
}

void MatchesScreen::showProgress() {
    moveText->text = text("game.parties.analyse") + " " + std::to_string(reviewer_->reviewed()) + "/" +
                     std::to_string(reviewer_->total());
}

// A set reviewer_ doubles as the sign that the routine is still running, since review() clears it
// on finishing.
void MatchesScreen::stopReviewing() {
    if (!reviewer_) return;
    stopRoutine(reviewing_);
    reviewer_.reset();
}

// The pointer is into reviewer_ or cursor_, so it goes stale when the analysis ends or the review
// closes; use it at once. Null means no match is open.
const history::MatchRecord* MatchesScreen::opened() const {
    if (reviewer_) return &reviewer_->record();
    return cursor_ ? &cursor_->record() : nullptr;
}

void MatchesScreen::importFile() {
    const std::string& path = importPath->text;
    auto files = engine().state<MatchFilesState>().files;
    const auto history = engine().state<history::HistoryState>().history;
    if (path.empty() || !files || !history) {
        listMessage->text = text("game.parties.cheminvide");
        return;
    }
    const history::MatchTextRead read = files->read(path);
    if (!read.record) {
        const std::string where = read.error.line > 0 ? " (" + text("game.parties.ligne") + " " +
                                                            std::to_string(read.error.line) + ")"
                                                      : "";
        listMessage->text =
            text("game.parties.illisible") + where + ": " + problemText(texts(), read.error.problem);
        // The log gets the path and the reader's own reason, while the player sees the translated
        // problem.
        engine().log().info("matches: " + path + " is refused (line " + std::to_string(read.error.line) +
                            "): " + read.error.reason);
        return;
    }
    history->add(*read.record);
    // Clears the filter, which could otherwise hide the match just imported.
    filter_ = {};
    page_ = 0;
    showList();
    listMessage->text = text("game.parties.importee");
}

// Leaves the board at whatever step the replay had reached, so callers redraw it with showMove()
// or close the review.
void MatchesScreen::stopAnimation() {
    if (!animating_) return;
    stopRoutine(animation_);
    animating_ = false;
}

void MatchesScreen::first() {
    if (!cursor_) return;
    stopAnimation();
    cursor_->first();
    showMove();
}

void MatchesScreen::back() {
    if (!cursor_) return;
    stopAnimation();
    cursor_->back();
    showMove();
}

// Called by the chart with the picked point. Like the step buttons, it does nothing while the
// analysis is running.
void MatchesScreen::jumpTo(std::size_t move) {
    if (!cursor_) return;
    stopAnimation();
    cursor_->jumpTo(move);
    showMove();
}

// Turns the review's values into dots, hiding the spare ones. markChart() later indexes chartDots
// by line_, so the line may not hold more dots than the scene made.
void MatchesScreen::layOutChart() {
    const std::vector<int> values = history::valueLine(cursor_->review());
    turning_.assign(values.size(), false);
    for (const std::size_t move : history::turningPoints(cursor_->review())) turning_[move] = true;
    line_ = chartLine(values);
    chart->points = values.size();
    for (std::size_t d = 0; d < chartDots.size(); ++d) {
        GameObject& dot = *chartDots[d];
        dot.setActive(d < line_.size());
        if (d >= line_.size()) continue;
        // Across 0, 0.5 and 1 fall on the strip's left edge, middle and right edge. The minus sign
        // puts positive values above the middle line, as y grows downwards; a value of kChartBound
        // touches the top edge.
        dot.transform.position = {kChartWidth * (line_[d].across - 0.5f),
                                  -kChartHeight / 2 * line_[d].value / history::kChartBound, 0};
    }
}

void MatchesScreen::markChart() {
    for (std::size_t d = 0; d < line_.size(); ++d) {
        const ChartDot& dot = line_[d];
        // Dots not on a point merely fill the line and have no move to look up in turning_. The
        // current point's look wins over that of a turning point.
        const bool here = dot.onPoint && dot.point == cursor_->at();
        const bool turning = dot.onPoint && turning_[dot.point];
        chartDots[d]->transform.size = here ? Vec2{11, 11} : turning ? Vec2{8, 8} : Vec2{3, 3};
        chartDots[d]->getComponent<Image>()->color = here ? kEngineTint : turning ? kPlayedTint : kCream;
    }
}

void MatchesScreen::last() {
    if (!cursor_) return;
    stopAnimation();
    cursor_->last();
    showMove();
}

// A press during a replay finishes the move at once; the next press plays the next move.
void MatchesScreen::forward() {
    if (!cursor_) return;
    if (animating_) {
        stopAnimation();
        showMove();
        return;
    }
    // The cursor has already moved on when the steps come back; no steps means there was nothing
    // left to play.
    std::vector<history::Position> steps = cursor_->forward();
    if (steps.empty()) return;
    const double pause = kPauses[speed_];
    // Writes the move's text and tints along with its final counts. For a replay, the counts alone
    // are then set back to the position before the move: with at() = 3 that is positions[2].
    showMove();
    if (pause <= 0 || steps.size() == 1) return;
    animating_ = true;
    showPosition(cursor_->review().replay.positions[cursor_->at() - 1]);
    animation_ = startRoutine(animate(std::move(steps), pause));
}

// Takes the steps by value so that they live in the routine across its waits, after forward() has
// returned.
platform::Routine MatchesScreen::animate(std::vector<history::Position> steps, double pause) {
    for (const history::Position& step : steps) {
        co_await seconds(pause);
        showPosition(step);
    }
    animating_ = false;
}

void MatchesScreen::cycleSpeed() {
    // Goes round from the last speed to the first. A replay under way keeps the pause it was
    // started with.
    speed_ = (speed_ + 1) % kPauses.size();
    engine().settings().setInt(progress::keys::vitesseRevue, static_cast<int>(speed_));
    speedText->text = text("game.parties.vitesse") + ": " + text(kSpeedKeys[speed_]);
}

void MatchesScreen::exportFile() {
    // Uses opened(), so a match can be exported while its analysis is still running.
    const history::MatchRecord* record = opened();
    if (!record) return;
    const std::string& path = exportPath->text;
    auto files = engine().state<MatchFilesState>().files;
    if (path.empty() || !files) {
        reviewMessage->text = text("game.parties.cheminvide");
        return;
    }
    // A file already there is replaced only on a second press for that same path.
    if (replaceAsked_ != path && files->exists(path)) {
        // Remembers the path and not just that a question was asked: typing another path that
        // exists asks again.
        replaceAsked_ = path;
        reviewMessage->text = text("game.parties.remplacer") + " " + path;
        return;
    }
    // Forgotten before writing, so the next export to this path asks again.
    replaceAsked_.clear();
    const std::string failed = files->write(path, *record);
    reviewMessage->text = failed.empty() ? text("game.parties.exportee") + " " + path
                                         : text("game.parties.ecriturerate") + ": " + failed;
}

void MatchesScreen::closeReview() {
    // Covers a review closed in either phase: a replay or an analysis still running is stopped
    // before its data goes.
    stopAnimation();
    stopReviewing();
    cursor_.reset();
    reviewPanel->setActive(false);
    list->setActive(true);
}

// Changes counts and totals only, so the tints set by showMove() stay during a replay.
void MatchesScreen::showPosition(const history::Position& position) {
    for (std::size_t side = 0; side < holes.size(); ++side) {
        for (int s = 0; s < board::kHoles; ++s)
            holes[side][static_cast<std::size_t>(s)].count->text = bold(position[side][board::holeAtScan(s)]);
        totals[side]->text = bold(position[side].total());
    }
}

void MatchesScreen::showMove() {
    showPosition(cursor_->position());
    markChart();
    const history::MoveReview* move = cursor_->lastMove();
    moveText->text = moveLine(texts(), cursor_->record(), move, cursor_->at(), cursor_->moves());
    // The note about the swap shows only when the cursor stands right after the move it followed.
    if (cursor_->record().swappedAfter == cursor_->at())
        moveText->text += " · " + text("game.parties.echange");
    for (auto& side : holes)
        for (HoleView& hole : side)
            hole.picture->color = Color::white();
    // Before the first move there is nothing to tint.
    if (!move) return;
    auto& mover = holes[static_cast<std::size_t>(history::sideIndex(move->played.side))];
    // The played hole is tinted second, so when the engine prefers that same hole its tint is
    // covered and only the played one shows.
    mover[static_cast<std::size_t>(board::scanIndex(move->preferred))].picture->color = kEngineTint;
    mover[static_cast<std::size_t>(board::scanIndex(move->played.hole))].picture->color = kPlayedTint;
}

} // namespace semailles::frontend
