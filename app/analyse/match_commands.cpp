/*
 * Runs the two commands that take a match file. Both go through the same read first; then check
 * writes the record back out as text, while review prints it with the result of reviewMatch.
 * Nothing reaches out before the read has succeeded.
 */
#include "app/analyse/match_commands.h"

#include "history/match_file.h"
#include "history/review.h"
#include "history/review_text.h"

#include <string>

namespace semailles::analyse {

bool isMatchCommand(std::string_view command) {
    return command == "review" || command == "check";
}

int runMatchCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    // The caller must pass at least the command: args[0] is read before the size is checked.
    const std::string command(args[0]);
    if (args.size() != 2) {
        err << "semailles-analyse: " << command << " takes 1 argument, got " << args.size() - 1
            << "\nTry 'semailles-analyse --help'.\n";
        return 2;
    }
    const std::string file(args[1]);
    const history::MatchTextRead read = history::readMatchFile(file);
    if (!read.record) {
        err << "semailles-analyse: " << file;
        // Without a line number above 0 the message is just file and reason.
        if (read.error.line > 0) err << ":" << read.error.line;
        err << ": " << read.error.reason << '\n';
        return 2;
    }
    if (command == "check")
        out << history::writeMatchText(*read.record);
    else
        history::printReview(out, *read.record, history::reviewMatch(*read.record));
    return 0;
}

} // namespace semailles::analyse
