/*
 * Checks an address, then starts xdg-open on it in a detached process; true means only that the
 * intermediate process ended normally, whatever the opener does later.
 */
#include "platform/system/xdg_web_pages.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace semailles::platform {

bool isWebAddress(std::string_view url) {
    const bool scheme = url.starts_with("https://") || url.starts_with("http://");
    if (!scheme || url.size() > 2048) return false;
    // Read as unsigned, bytes from 0x80 up pass the test instead of comparing as negative.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7F) return false;
    return true;
}

bool XdgWebPages::open(const std::string& url) {
    if (!isWebAddress(url)) return false;
    // Twice forked, so that the browser opener is nobody's child to wait for.
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        if (fork() == 0) {
            const int quiet = ::open("/dev/null", O_RDWR);
            if (quiet >= 0) {
                dup2(quiet, STDIN_FILENO);
                dup2(quiet, STDOUT_FILENO);
                dup2(quiet, STDERR_FILENO);
            }
            execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
        }
        // _exit leaves without running the exit handlers or flushing the stdio buffers copied from
        // the game.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace semailles::platform
