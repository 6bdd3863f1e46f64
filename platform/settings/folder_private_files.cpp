/*
 * Keeps each private file as one regular file directly in a folder. Every operation first turns
 * the name into a path through pathOf, which refuses names that could lead elsewhere. A write goes
 * in a fixed order: fill a temporary file, sync it, close it, rename it over the old one, then
 * sync the folder. Readers therefore open either the old file or the complete new one.
 */
#include "platform/settings/folder_private_files.h"

#include "platform/settings/private_file_name.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>

namespace semailles::platform {
namespace {

// write may accept only part of the content, so the loop drops the part taken and goes on with the
// rest. Empty content succeeds without a call.
bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            // A signal arrived before anything was written: the same bytes are tried again.
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the folder's entries (a rename, a removal) durable.
bool syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

FolderPrivateFiles::FolderPrivateFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

// The name is checked before it is joined, because joining an absolute path would replace folder_
// altogether and ".." would leave it.
std::optional<std::filesystem::path> FolderPrivateFiles::pathOf(std::string_view name) const {
    if (!isValidPrivateFileName(name)) return std::nullopt;
    return folder_ / name;
}

std::optional<std::string> FolderPrivateFiles::read(std::string_view name) const {
    std::optional<std::filesystem::path> path = pathOf(name);
    if (!path) return std::nullopt;
    int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::optional<std::string> content;
    // Opening a directory for reading can succeed, so the type is checked on the open descriptor;
    // anything but a regular file reads as nullopt.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        // From here an empty file gives an empty string, which callers can tell from the nullopt
        // of a missing file.
        content.emplace();
        char buffer[16384];
        for (;;) {
            ssize_t count = ::read(fd, buffer, sizeof buffer);
            if (count < 0 && errno == EINTR) continue;
            if (count < 0) {
                // An error midway discards what was already read, so a caller does not take a
                // truncated file for the whole.
                content.reset();
                break;
            }
            if (count == 0) break;
            content->append(buffer, static_cast<std::size_t>(count));
        }
    }
    ::close(fd);
    return content;
}

bool FolderPrivateFiles::write(std::string_view name, std::string_view content) {
    std::optional<std::filesystem::path> path = pathOf(name);
    if (!path) return false;
    // Appended rather than "." + ...: GCC 12 at -O3 reports a false -Wrestrict inside the latter.
    std::string temporary = (folder_ / std::string(".").append(name).append(".XXXXXX.tmp")).string();
    // Created with mode 0600.
    int fd = ::mkostemps(temporary.data(), 4, O_CLOEXEC);
    if (fd < 0) return false;
    // The data must be on the disk before the rename; otherwise a crash could leave the new name
    // on incomplete content.
    bool written = writeAll(fd, content) && ::fsync(fd) == 0;
    // close comes first in the condition so that the descriptor is released even after a failed
    // write; its own error also counts as a failure.
    written = ::close(fd) == 0 && written;
    if (written) written = ::rename(temporary.c_str(), path->c_str()) == 0;
    if (!written) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The new content is in place; a failed folder sync only makes the rename less durable.
    syncFolder(folder_);
    return true;
}

bool FolderPrivateFiles::exists(std::string_view name) const {
    std::optional<std::filesystem::path> path = pathOf(name);
    struct stat info {};
    return path && ::stat(path->c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FolderPrivateFiles::remove(std::string_view name) {
    // A missing file makes unlink fail, so it gives false like a refused name.
    std::optional<std::filesystem::path> path = pathOf(name);
    if (!path || ::unlink(path->c_str()) != 0) return false;
    syncFolder(folder_);
    return true;
}

} // namespace semailles::platform
