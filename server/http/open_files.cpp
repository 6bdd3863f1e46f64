/*
 * Lifts the soft open-file limit with getrlimit and setrlimit and reports the outcome as text,
 * failures included, so a refusal does not stop the caller.
 */
#include "server/http/open_files.h"

#include <sys/resource.h>

#include <cerrno>
#include <cstring>

namespace semailles::service {
namespace {

std::string count(rlim_t n) {
    return n == RLIM_INFINITY ? std::string("unlimited") : std::to_string(n);
}

} // namespace

std::string raiseOpenFileLimit() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0)
        return std::string("open files: the limit cannot be read: ") + std::strerror(errno);
    if (files.rlim_cur < files.rlim_max) {
        // Kept because the next line overwrites the soft value: with 1024 soft and 4096 hard, both
        // messages need the old 1024.
        rlim_t before = files.rlim_cur;
        files.rlim_cur = files.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &files) != 0)
            return "open files: " + count(before) + ", cannot be raised to " + count(files.rlim_max) + ": " +
                   std::strerror(errno);
        return "open files: raised from " + count(before) + " to the hard limit " + count(files.rlim_max);
    }
    return "open files: " + count(files.rlim_cur) + " (the hard limit)";
}

} // namespace semailles::service
