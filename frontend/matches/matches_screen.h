#pragma once

#include "frontend/matches/match_filter.h"
#include "frontend/matches/review_cursor.h"
#include "frontend/matches/review_texts.h"
#include "frontend/matches/value_chart.h"
#include "platform/engine/component.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace semailles::platform {
class GameObject;
class Image;
class InputField;
class Text;
} // namespace semailles::platform

namespace semailles::frontend {


// The "Matches" screen: the history's list with its filters and pages, import and export of match files,
// and the review of one match over the list (the board at any move, replayed seed by seed at the
// chosen speed, the engine's preferred moves and each side's accuracy). The engine reviews one move a
// frame, its progress shown, so that a long match never holds a frame; the moves can be stepped once it
// is done.
class MatchesScreen : public platform::Component {
  public:
    // The speeds of the replay, and the wait after each seed at each.
    static constexpr std::array<double, 4> kPauses{0.5, 0.25, 0.08, 0};

    // The scene's objects, set by its builder.
    platform::GameObject* list = nullptr;
    platform::Text* kindFilter = nullptr;
    platform::Text* resultFilter = nullptr;
    std::array<platform::GameObject*, 6> rows{};
    platform::GameObject* empty = nullptr;
    platform::Text* page = nullptr;
    platform::GameObject* previousPage = nullptr;
    platform::GameObject* nextPage = nullptr;
    platform::InputField* importPath = nullptr;
    platform::Text* listMessage = nullptr;
    platform::GameObject* reviewPanel = nullptr;
    // The review's board, by side and scan order.
    struct HoleView {
        platform::Image* picture = nullptr;
        platform::Text* count = nullptr;
    };
    std::array<std::array<HoleView, 16>, 2> holes{};
    std::array<platform::Text*, 2> names{};
    std::array<platform::Text*, 2> totals{};
    platform::Text* moveText = nullptr;
    // First, back, forward and last: off while the engine reviews the match.
    std::array<platform::GameObject*, 4> steps{};
    platform::Text* accuracyText = nullptr;
    // The value line: the strip that takes touches, and its dots.
    static constexpr float kChartWidth = 1040, kChartHeight = 40;
    ValueChart* chart = nullptr;
    std::vector<platform::GameObject*> chartDots;
    platform::Text* speedText = nullptr;
    platform::InputField* exportPath = nullptr;
    platform::Text* reviewMessage = nullptr;

    void awake() override;
    // The back key closes the review, or leaves for the hub from the list.
    void update() override;
    platform::Micros updateDue() const override { return platform::kNever; } // it reads only keys

    void cycleKind();
    void cycleResult();
    void showPreviousPage();
    void showNextPage();
    void open(int row); // 0 to 5, on this page
    void importFile();

    void first();
    void back();
    void forward();
    void last();
    // To the position after that many moves (0: the start), as a touch on the value line asks.
    void jumpTo(std::size_t move);
    void cycleSpeed();
    void exportFile();
    void closeReview();

    bool animating() const { return animating_; }
    bool reviewing() const { return reviewer_.has_value(); }

  private:
    std::string text(std::string_view key) const;
    TextOf texts() const;
    std::vector<const history::StoredMatch*> listed() const;
    void showList();
    void stopAnimation();
    void showPosition(const history::Position& position);
    // Shows the position the cursor is at, the move that led there and, tinted, its hole and the engine's.
    void showMove();
    platform::Routine animate(std::vector<history::Position> steps, double pause);
    // One move reviewed a frame, then the review shown.
    platform::Routine review();
    void showProgress();
    void stopReviewing();
    const history::MatchRecord* opened() const;
    // Lays the dots of the value line out for the match opened; showMove() marks the position.
    void layOutChart();
    void markChart();

    MatchFilter filter_;
    std::size_t page_ = 0;
    std::optional<history::MatchReviewer> reviewer_; // while the engine reviews the match opened
    platform::RoutineId reviewing_{};
    std::optional<ReviewCursor> cursor_; // once it is reviewed
    std::vector<ChartDot> line_; // the value line of the match opened, as dots
    std::vector<bool> turning_;  // by point
    std::size_t speed_ = 1;
    bool animating_ = false;
    platform::RoutineId animation_{};
    std::string replaceAsked_; // the path of an existing file the player was asked about
};

} // namespace semailles::frontend
