/*
 * Checks passwords and addresses by scanning characters, with letters and digits limited to ASCII,
 * so an accented letter is refused. An address is cut at its first "@", then at the domain's last
 * dot, and each part goes through its own test.
 */
#include "frontend/accounts/regles_saisie.h"

#include <algorithm>

namespace semailles::frontend {
namespace {

bool letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool alnum(char c) {
    return letter(c) || (c >= '0' && c <= '9');
}
bool word(char c) {
    return alnum(c) || c == '_';
}

// An alphanumeric first and last character around any of `inner`; at least `minLength` characters.
template <class Inner> bool framed(std::string_view s, std::size_t minLength, Inner inner) {
    // The empty test protects front() and back() should a caller pass a minimum of zero.
    if (s.size() < minLength || s.empty() || !alnum(s.front()) || !alnum(s.back())) return false;
    return std::all_of(s.begin(), s.end(), inner);
}

} // namespace

bool motDePasseValide(std::string_view mdp) {
    return !mdp.empty() && std::all_of(mdp.begin(), mdp.end(), word);
}

bool emailValide(std::string_view email) {
    // A second "@" stays in the domain, where no test below accepts it.
    auto at = email.find('@');
    if (at == std::string_view::npos) return false;
    std::string_view local = email.substr(0, at), domain = email.substr(at + 1);
    if (!framed(local, 1, [](char c) { return word(c) || c == '-' || c == '.'; })) return false;
    auto lastDot = domain.rfind('.');
    if (lastDot == std::string_view::npos) return false;
    std::string_view top = domain.substr(lastDot + 1);
    if (top.size() < 2 || top.size() > 9 || !std::all_of(top.begin(), top.end(), letter)) return false;
    // Every label before the last: two characters at least, alphanumeric at both ends.
    std::string_view labels = domain.substr(0, lastDot);
    for (;;) {
        auto dot = labels.find('.');
        if (!framed(labels.substr(0, dot), 2, [](char c) { return word(c) || c == '-'; })) return false;
        if (dot == std::string_view::npos) return true;
        labels.remove_prefix(dot + 1);
    }
}

} // namespace semailles::frontend
