#include "progress/quests/validation_quete.h"

#include "progress/settings_keys.h"

#include <array>

namespace semailles::progress {

const RegleQuete& regleQuete(int routine) {
    static constexpr std::array<RegleQuete, 26> regles{{
        {1000, true, {}},                                   // 1: seeds taken in matches on this device
        {100, true, {}},                                    // 2: seeds taken against the computer
        {3, false, {}},                                     // 3: online wins on the basic layout
        {std::nullopt, false, keys::isTroisiemeDefiActive}, // 4: a story win, third stage open
        {3, false, {}},                                     // 5: online wins with a friend
        {3, false, {}},                                     // 6: online wins on P28
        {std::nullopt, false, keys::isQuatriemeDefiActive}, // 7: a story win, fourth stage open
        {3, false, {}},                                     // 8: online wins in NdiriNaMo
        {5, false, {}},                                     // 9: wins at level 4
        {10, false, {}},                                    // 10: wins at level 5
        {5, false, {}},                                     // 11: wins on P28
        {10, false, {}},                                    // 12: wins in Avion
        {10, false, {}},                                    // 13: wins in NdiriNaMo
        {60, false, {}},                                    // 14: moves from an odd hole
        {60, false, {}},                                    // 15: moves from an even hole
        {2, false, {}},                                     // 16: wins of challenge 4 or 5
        {15, false, {}},                                    // 17: map wins
        {15, false, {}},                                    // 18: map wins
        {10, false, {}},                                    // 19: map wins
        {std::nullopt, false, {}},                          // 20: a capture of 15 seeds or more
        {std::nullopt, false, {}},                          // 21: the tenth turn of a move chain
        {10, false, {}},                                    // 22: matches ended with more than 20 seeds
        {std::nullopt, false, {}},                          // 23: a match score of 300 or more
        {std::nullopt, false, {}},                          // 24: a story match lost to the fourth boss
        {std::nullopt, false, {}},                          // 25: a match ended with more than 21 seeds
        {2, false, {}},                                     // 26: player 1 wins on one device
    }};
    return regles.at(static_cast<std::size_t>(routine - 1));
}

void ValidationQuete::valider(int routine, int positionQuete, int nbPionPris) {
    if (routine < 1 || routine > 26 || positionQuete < 1 || positionQuete > 3) return;
    if (!settings_.hasKey(keys::initFichierQuetes)) return;
    // The count, its removal once the quest is done and the reward go together.
    settings_.transaction([&] { compter(routine, positionQuete, nbPionPris); });
}

void ValidationQuete::compter(int routine, int positionQuete, int nbPionPris) {
    const RegleQuete& regle = regleQuete(routine);
    const int id = routine - 1;
    if (!regle.seuil) {
        if (regle.drapeau.empty() || settings_.hasKey(regle.drapeau)) terminer(id, positionQuete);
        return;
    }
    const std::string compteur = keys::questProgress(routine);
    const int progression = settings_.getInt(compteur) + (regle.compteDesPions ? nbPionPris : 1);
    settings_.setInt(compteur, progression);
    quetes_.majEtatQuete(id, true, false, progression);
    if (progression < *regle.seuil) return;
    settings_.deleteKey(compteur);
    terminer(id, positionQuete);
}

void ValidationQuete::terminer(int id, int positionQuete) {
    quetes_.majEtatQuete(id, false, true, 0);
    quetes_.affectationOrEtMajDateFinQuete(positionQuete);
}

} // namespace semailles::progress
