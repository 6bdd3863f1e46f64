/*
 * Checks a file's permission bits, then reads, trims and measures its content; each failure
 * returns at once with its reason in `error`, which success leaves untouched.
 */
#include "server/http/secret_file.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace semailles::service {

std::optional<std::string> readSecretFile(const std::string& path, std::string& error) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        error = "cannot read the secret file " + path;
        return std::nullopt;
    }
    // Any group or other bit refuses the file: 0600 and 0400 pass, 0640 does not.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        error = "the secret file " + path + " is open to others than its owner (chmod 600 it)";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string secret((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        error = "cannot read the secret file " + path;
        return std::nullopt;
    }
    while (!secret.empty() && (secret.back() == '\n' || secret.back() == '\r' || secret.back() == ' ' ||
                               secret.back() == '\t'))
        secret.pop_back();
    // Measured after trimming: 32 bytes of which the last is a newline count as 31 and are
    // refused.
    if (secret.size() < 32) {
        error = "the secret in " + path + " is shorter than 32 bytes";
        return std::nullopt;
    }
    return secret;
}

} // namespace semailles::service
