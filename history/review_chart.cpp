/*
 * Draws a reviewed match as an SVG chart of who stands better after each move. valueLine turns the
 * engine's values, which are relative to the mover, into one curve seen from humain; turningPoints
 * picks the moves that weren't accurate; reviewSvg plots the curve and marks those moves on it.
 * Point 0 is the start and point n the board after move n, and the three functions share that
 * numbering.
 */
#include "history/review_chart.h"

#include "history/record_names.h"

#include <algorithm>
#include <sstream>

namespace semailles::history {

namespace {

// Decided matches have values far beyond a seed count; cutting them to the bound keeps the curve
// inside the plot.
int clamped(int value) { return std::clamp(value, -kChartBound, kChartBound); }

// A value for the mover turned into one for "humain".
int forHumain(board::Side mover, int value) { return mover == board::Side::Humain ? value : -value; }

// Positive when humain, index 0, holds more seeds.
int lead(const Position& position) { return position[0].total() - position[1].total(); }

std::string escaped(std::string_view text) {
    std::string out;
    // Works on one character at a time, so the ampersands it adds are not escaped again.
    for (char c : text) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

const char* markColour(const MoveReview& move) {
    switch (move.verdict()) {
    case MoveReview::Verdict::MissesWin:
        return "#d08000";
    case MoveReview::Verdict::Loses:
        return "#c00000";
    // In practice this is Seeds: a Best move is accurate, so it gets no mark.
    default:
        return "#606060";
    }
}

} // namespace

std::vector<int> valueLine(const MatchReview& review) {
    std::vector<int> line;
    // The replay still holds the start position, so the curve is a single point, the plain seed
    // lead.
    if (review.moves.empty()) {
        line.push_back(clamped(lead(review.replay.positions.front())));
        return line;
    }
    const MoveReview& first = review.moves.front();
    // No move has been made at point 0, so it takes the best value: the start as it stands with
    // best play.
    line.push_back(clamped(lead(review.replay.positions[0]) + forHumain(first.played.side, first.bestValue)));
    for (std::size_t i = 0; i < review.moves.size(); ++i) {
        const MoveReview& move = review.moves[i];
        // The engine's value counts seeds gained from this board on, so the lead before the move
        // is added. With humain 4 ahead and a bot move worth 3 to bot, the point is 4 - 3 = 1.
        line.push_back(clamped(lead(review.replay.positions[i]) + forHumain(move.played.side, move.playedValue)));
    }
    return line;
}

std::vector<std::size_t> turningPoints(const MatchReview& review) {
    std::vector<std::size_t> points;
    // Numbered from 1 to match the curve's points, so the review itself sits at the number minus
    // one.
    for (std::size_t i = 0; i < review.moves.size(); ++i)
        if (!review.moves[i].accurate()) points.push_back(i + 1);
    return points;
}

std::string reviewSvg(const MatchRecord& record, const MatchReview& review) {
    constexpr int kWidth = 800, kHeight = 320, kLeft = 60, kRight = 20, kTop = 40, kBottom = 40;
    const std::vector<int> line = valueLine(review);
    const double plotWidth = kWidth - kLeft - kRight, plotHeight = kHeight - kTop - kBottom;
    // At least 1, since x divides by it and a match without moves has a single point.
    const std::size_t steps = std::max<std::size_t>(1, line.size() - 1);
    auto x = [&](std::size_t i) { return kLeft + plotWidth * static_cast<double>(i) / static_cast<double>(steps); };
    // SVG's y grows downwards, so the bound is subtracted from: +kChartBound lands at 40, 0 at 160
    // and -kChartBound at 280.
    auto y = [&](int value) { return kTop + plotHeight * (kChartBound - value) / (2.0 * kChartBound); };

    std::ostringstream out;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight
        << "\" viewBox=\"0 0 " << kWidth << ' ' << kHeight << "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    out << "<rect width=\"100%\" height=\"100%\" fill=\"#fbf8f0\"/>\n";
    out << "<text x=\"" << kLeft << "\" y=\"20\" font-size=\"14\">" << escaped(kindName(record.kind)) << ", layout "
        << escaped(planName(record.plan)) << ", " << escaped(variantName(record.variant))
        << (record.date.empty() ? "" : ", ") << escaped(record.date) << ": the engine's value for humain, in seeds"
        << "</text>\n";
    out << "<line x1=\"" << kLeft << "\" y1=\"" << y(0) << "\" x2=\"" << kWidth - kRight << "\" y2=\"" << y(0)
        << "\" stroke=\"#999\" stroke-dasharray=\"4 3\"/>\n";
    for (const auto& [value, label] : {std::pair{kChartBound, "humain wins"}, std::pair{0, "even"},
                                       std::pair{-kChartBound, "bot wins"}})
        out << "<text x=\"4\" y=\"" << y(value) + 4 << "\">" << label << "</text>\n";
    out << "<text x=\"" << kLeft << "\" y=\"" << kHeight - 12 << "\">move</text>\n";
    // Keeps the labels to a readable number: 45 steps give a stride of 4, and fewer than 10 would
    // give 0 and loop forever without the max.
    for (std::size_t i = 0; i <= steps; i += std::max<std::size_t>(1, steps / 10))
        out << "<text x=\"" << x(i) << "\" y=\"" << kHeight - 24 << "\" text-anchor=\"middle\">" << i << "</text>\n";
    out << "<polyline fill=\"none\" stroke=\"#1f4e79\" stroke-width=\"2\" points=\"";
    for (std::size_t i = 0; i < line.size(); ++i) out << (i ? " " : "") << x(i) << ',' << y(line[i]);
    out << "\"/>\n";
    // Drawn after the polyline because SVG paints in document order, which puts the marks on top
    // of the curve.
    for (const std::size_t move : turningPoints(review)) {
        const MoveReview& reviewed = review.moves[move - 1];
        out << "<circle class=\"turning\" cx=\"" << x(move) << "\" cy=\"" << y(line[move]) << "\" r=\"5\" fill=\""
            << markColour(reviewed) << "\"><title>move " << move << ": " << board::sideName(reviewed.played.side)
            << ' ' << board::holeName(reviewed.played.side, reviewed.played.hole) << ", the engine "
            << board::holeName(reviewed.played.side, reviewed.preferred) << "</title></circle>\n";
        out << "<text x=\"" << x(move) << "\" y=\"" << y(line[move]) - 8 << "\" text-anchor=\"middle\" fill=\""
            << markColour(reviewed) << "\">" << move << "</text>\n";
    }
    out << "</svg>\n";
    return out.str();
}

} // namespace semailles::history
