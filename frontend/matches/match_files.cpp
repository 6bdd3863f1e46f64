/*
 * Gives the Matches screen its match files, from the disk or from a map in memory. Both keep
 * matches as text, so an import parses what an export wrote.
 */
#include "frontend/matches/match_files.h"

#include "history/match_file.h"

#include <filesystem>

namespace semailles::frontend {

// With home "/home/a", "~" gives "/home/a" and "~/m.txt" gives "/home/a/m.txt", while "~b/m.txt"
// stays as typed. An empty home leaves the path unchanged.
std::string DiskMatchFiles::expand(const std::string& path) const {
    if (!home_.empty() && (path == "~" || path.rfind("~/", 0) == 0)) return home_ + path.substr(1);
    return path;
}

history::MatchTextRead DiskMatchFiles::read(const std::string& path) {
    return history::readMatchFile(expand(path));
}

bool DiskMatchFiles::exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(expand(path), ec));
}

std::string DiskMatchFiles::write(const std::string& path, const history::MatchRecord& record) {
    return history::writeMatchFile(expand(path), record);
}

history::MatchTextRead MemoryMatchFiles::read(const std::string& path) {
    const auto found = files.find(path);
    if (found == files.end())
        return {
            std::nullopt,
            {0, history::MatchTextProblem::Unopenable, "cannot open the file: No such file or directory"}};
    // The path is the key exactly as typed; "~" is not expanded here.
    return history::readMatchText(found->second);
}

std::string MemoryMatchFiles::write(const std::string& path, const history::MatchRecord& record) {
    files[path] = history::writeMatchText(record);
    return {};
}

} // namespace semailles::frontend
