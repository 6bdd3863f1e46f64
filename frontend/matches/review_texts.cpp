/*
 * Builds the lines of text for the match list and the review. Words come through the lookup passed
 * in, while names, dates and numbers come from the record and the review and are joined around
 * them. The longer lines lean on the small helpers: listLine() on kindText() and sideName(),
 * moveLine() on sideName() and seedsKey(). Nothing is stored between calls.
 */
#include "frontend/matches/review_texts.h"

namespace semailles::frontend {

namespace {

constexpr std::string_view kDot = " · ";

} // namespace

std::string kindText(const TextOf& text, history::MatchKind kind) {
    switch (kind) {
    case history::MatchKind::Classic:
        return text("game.parties.classique");
    case history::MatchKind::TwoPlayers:
        return text("game.parties.deuxjoueurs");
    case history::MatchKind::StoryBoss:
        return text("game.parties.histoire");
    case history::MatchKind::Challenge:
        return text("game.parties.defi");
    case history::MatchKind::Online:
        return text("game.parties.enligne");
    case history::MatchKind::Map:
        return text("game.parties.carte");
    case history::MatchKind::Master:
        return text("game.parties.maitre");
    }
    // Reached only by a value outside the enumeration; the caller then gets an empty text.
    return {};
}

std::string sideName(const TextOf& text, const history::MatchRecord& record, board::Side side) {
    const std::string& name = record.names[static_cast<std::size_t>(history::sideIndex(side))];
    if (!name.empty()) return name;
    return text(side == board::Side::Humain ? "game.player1" : "game.player2");
}

// The date is cut to 16 characters, enough for "2026-12-24 01:33", and an empty date drops its
// separator too, so the line then starts with the kind.
std::string listLine(const TextOf& text, const history::MatchRecord& record) {
    std::string line = record.date.substr(0, 16);
    if (!line.empty()) line += std::string(kDot);
    line += kindText(text, record.kind) + std::string(kDot) + sideName(text, record, board::Side::Humain) +
            " – " + sideName(text, record, board::Side::Bot) + std::string(kDot);
    // Three outcomes: no value means no winner to tell of, while true and false pick won and lost.
    // Testing `won` alone would only say whether there is a result.
    const auto won = history::localWon(record);
    line +=
        won ? text(*won ? "game.parties.gagne" : "game.parties.perdu") : text("game.parties.sansvainqueur");
    return line + std::string(kDot) + std::to_string(record.seeds[0]) + "-" + std::to_string(record.seeds[1]);
}

std::string moveLine(const TextOf& text, const history::MatchRecord& record, const history::MoveReview* move,
                     std::size_t at, std::size_t moves) {
    const std::string count = std::to_string(at) + "/" + std::to_string(moves);
    // No move means the start, where the count still shows, as in "(0/40)".
    if (!move) return text("game.parties.debut") + " (" + count + ")";
    // Both holes are named with the side that played, since the preferred move is an alternative
    // for the same turn.
    std::string line = text("game.parties.coup") + " " + count + std::string(kDot) +
                       sideName(text, record, move->played.side) + ": " +
                       board::holeName(move->played.side, move->played.hole) + std::string(kDot) +
                       text("game.parties.moteur") + ": " +
                       board::holeName(move->played.side, move->preferred) + std::string(kDot);
    // The first three verdicts end the line with a fixed phrase; Seeds leaves the switch so that
    // the loss is written out with its number.
    switch (move->verdict()) {
    case history::MoveReview::Verdict::MissesWin:
        return line + text("game.parties.ratevictoire");
    case history::MoveReview::Verdict::Loses:
        return line + text("game.parties.versdefaite");
    case history::MoveReview::Verdict::Best:
        return line + text("game.parties.meilleur");
    case history::MoveReview::Verdict::Seeds:
        break;
    }
    return line + text("game.parties.cede") + " " + std::to_string(move->loss()) + " " + text(seedsKey(move->loss()));
}

// The last digit chooses the form, except that 11 to 14 take the plural. So 21 gives the single
// form and 11 the plural; 22 gives the "few" form and 12 the plural, as do 0 and 5.
std::string_view seedsKey(int n) {
    if (n % 10 == 1 && n % 100 != 11) return "game.parties.graine";
    if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14)) return "game.parties.graines.quelques";
    return "game.parties.graines";
}

std::string problemText(const TextOf& text, history::MatchTextProblem problem) {
    using history::MatchTextProblem;
    switch (problem) {
    case MatchTextProblem::Unopenable:
        return text("game.parties.probleme.ouverture");
    case MatchTextProblem::NotAMatchFile:
        return text("game.parties.probleme.fichier");
    case MatchTextProblem::Syntax:
        return text("game.parties.probleme.syntaxe");
    case MatchTextProblem::Value:
        return text("game.parties.probleme.valeur");
    case MatchTextProblem::Missing:
        return text("game.parties.probleme.manquant");
    case MatchTextProblem::Illegal:
        return text("game.parties.probleme.coup");
    case MatchTextProblem::OutOfTurn:
        return text("game.parties.probleme.tour");
    case MatchTextProblem::Inconsistent:
        return text("game.parties.probleme.incoherent");
    }
    return {};
}

std::string accuracyLine(const TextOf& text, const history::MatchRecord& record,
                         const history::MatchReview& review) {
    std::string line = text("game.parties.precision") + ": ";
    for (board::Side side : {board::Side::Humain, board::Side::Bot}) {
        // The percentage is optional: a side without one gets a dash, while a real 0 still reads
        // "0%".
        const auto percent = review.accuracy[static_cast<std::size_t>(history::sideIndex(side))].percent();
        if (side == board::Side::Bot) line += std::string(kDot);
        line += sideName(text, record, side) + " " + (percent ? std::to_string(*percent) + "%" : "–");
    }
    return line;
}

} // namespace semailles::frontend
