/*
 * Carries out the two commands that work on a match file. Both read and verify the file first, and
 * a refusal ends there with status 2; check then writes the record back as text, while review
 * analyses it, draws the picture if one was asked for, and prints the result.
 */
#include "app/analyse/match_commands.h"

#include "history/match_file.h"
#include "history/review.h"
#include "history/review_chart.h"
#include "history/review_text.h"

#include <fstream>
#include <string>

namespace semailles::analyse {

bool isMatchCommand(std::string_view command) {
    return command == "review" || command == "check";
}

// args[0] must exist and have passed isMatchCommand: any other name with one argument would be
// handled as a review.
int runMatchCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    const std::string command(args[0]);
    // review FILE [--svg PICTURE]; check FILE
    const bool withPicture = command == "review" && args.size() == 4 && args[2] == "--svg";
    if (args.size() != 2 && !withPicture) {
        err << "semailles-analyse: " << command
            << (command == "review" ? " takes a file, then --svg PICTURE if wanted" : " takes 1 argument")
            << "\nTry 'semailles-analyse --help'.\n";
        return 2;
    }
    const std::string file(args[1]);
    const history::MatchTextRead read = history::readMatchFile(file);
    if (!read.record) {
        err << "semailles-analyse: " << file;
        if (read.error.line > 0) err << ":" << read.error.line;
        err << ": " << read.error.reason << '\n';
        return 2;
    }
    if (command == "check") {
        out << history::writeMatchText(*read.record);
        return 0;
    }
    const history::MatchReview review = history::reviewMatch(*read.record);
    if (withPicture) {
        const std::string picture(args[3]);
        std::ofstream svg(picture, std::ios::binary | std::ios::trunc);
        svg << history::reviewSvg(*read.record, review);
        // Closing flushes the stream, so the test below catches a failed open, write or flush
        // alike. The picture comes before the printed review, so a failure leaves stdout empty.
        svg.close();
        if (!svg) {
            err << "semailles-analyse: " << picture << ": cannot write the picture\n";
            return 2;
        }
    }
    history::printReview(out, *read.record, review);
    return 0;
}

} // namespace semailles::analyse
