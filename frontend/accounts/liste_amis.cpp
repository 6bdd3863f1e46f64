/*
 * Converts the backend's friend text to names and back, and decides whether a name may join the
 * list. Neither direction sorts or removes duplicates, so a list that is read and joined again
 * keeps its order.
 */
#include "frontend/accounts/liste_amis.h"

#include <algorithm>

namespace semailles::frontend {

std::vector<std::string> lireListeAmis(std::string_view amis) {
    std::vector<std::string> noms;
    for (;;) {
        auto plus = amis.find('+');
        std::string_view piece = amis.substr(0, plus);
        auto first = piece.find_first_not_of(" \t\r\n");
        auto last = piece.find_last_not_of(" \t\r\n");
        // A piece of blanks has no first character, so it becomes empty and is dropped: " a +
        // null+b" gives "a" and "b".
        piece = first == std::string_view::npos ? std::string_view() : piece.substr(first, last - first + 1);
        if (!piece.empty() && piece != "null") noms.emplace_back(piece);
        if (plus == std::string_view::npos) return noms;
        amis.remove_prefix(plus + 1);
    }
}

std::string joindreListeAmis(const std::vector<std::string>& noms) {
    std::string text;
    for (const std::string& nom : noms) {
        if (!text.empty()) text += '+';
        text += nom;
    }
    return text;
}

const char* refusAjout(const std::vector<std::string>& liste, const std::string& nom,
                       const std::string& pseudo) {
    // The limit answers first: with 11 names, even one already listed gets "game.limitfriends".
    if (liste.size() >= kMaxAmis) return "game.limitfriends";
    if (std::find(liste.begin(), liste.end(), nom) != liste.end()) return "game.alreadyadded";
    if (nom == pseudo) return "game.smartypaints";
    return nullptr;
}

} // namespace semailles::frontend
