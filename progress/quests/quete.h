#pragma once

#include <cstdint>
#include <string>

namespace semailles::progress {

// One quest of the list, as the quest file keeps it. Members in file order.
struct Quete {
    std::int32_t id = 0; // its position in the list
    std::string cleTexte;
    std::int32_t nbOrGagne = 0;
    bool isEncours = false;
    bool realise = false;                    // finished in this cycle of the list
    bool isEnAttenteDeNouvelleQuete = false; // only the placeholder of a finished slot
    std::int32_t nbMax = 0;
    std::int32_t nbFait = 0;

    bool operator==(const Quete&) const = default;
};

// What a slot shows while its quest is finished and not yet replaced.
inline Quete queteRealisee() {
    Quete q;
    q.id = -1;
    q.cleTexte = "game.queterealisee";
    q.isEnAttenteDeNouvelleQuete = true;
    return q;
}

} // namespace semailles::progress
