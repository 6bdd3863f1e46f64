/*
 * Moves match text between disk and memory with POSIX calls, leaving the format to readMatchText
 * and writeMatchText. Reading gathers the file's bytes before parsing them; writing fills a
 * temporary file, flushes it, then renames it over the target.
 */
#include "history/match_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace semailles::history {

namespace {

// Reads errno, so it must run before close, unlink or another call can change it.
std::string systemError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// write may take only part of the text: if 100 of 300 bytes go, the loop carries on with the other
// 200. An interrupted call is retried, and a return of 0 counts as a failure, so the loop can't
// spin.
bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

MatchTextRead readMatchFile(const std::filesystem::path& path) {
    // O_NONBLOCK: a named pipe typed by mistake must not hang the game; it is then refused as not a file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {std::nullopt, {0, MatchTextProblem::Unopenable, systemError("cannot open the file")}};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {std::nullopt, {0, MatchTextProblem::Unopenable, "not a file"}};
    }
    std::string text;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const std::string why = systemError("cannot read the file");
            ::close(fd);
            return {std::nullopt, {0, MatchTextProblem::Unopenable, why}};
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        // Stopping here bounds the memory used: the text passes the limit by at most one buffer,
        // 8192 bytes.
        if (text.size() > kMaxMatchFileBytes) break; // readMatchText refuses it for its size
    }
    ::close(fd);
    return readMatchText(text);
}

std::string writeMatchFile(const std::filesystem::path& path, const MatchRecord& record) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return "there is something other than a file at that path";
    // rename can't cross filesystems, so the temporary file goes in the target's own folder, or
    // the current one for a bare name. For match.txt the template is .match.txt.XXXXXX.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    // Appended rather than "x" + ...: GCC 12 at -O3 reports a false -Wrestrict inside the latter.
    std::string temporary = (folder / std::string(".").append(path.filename().string()).append(".XXXXXX")).string();
    // mkstemp writes the chosen name into the string and creates the file for its owner only,
    // hence the fchmod below.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return systemError("cannot write in that folder");
    // The flush comes before the rename, so the final name isn't given to data the system has yet
    // to write out.
    const bool written = writeAll(fd, writeMatchText(record)) && ::fsync(fd) == 0;
    const std::string why = written ? std::string() : systemError("cannot write the file");
    ::fchmod(fd, 0644);
    ::close(fd);
    if (!why.empty()) {
        ::unlink(temporary.c_str());
        return why;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string failed = systemError("cannot put the file in place");
        ::unlink(temporary.c_str());
        return failed;
    }
    return {};
}

} // namespace semailles::history
