/*
 * Holds the link between the match's leaderboards and the games service's ids: one function picks
 * the id for a leaderboard, the other fills the whole set from build settings.
 */
#include "frontend/games/games_ids.h"

namespace semailles::frontend {

// Returns a reference to a member, so it is valid only while this GamesIds lives; do not keep one
// taken from a temporary.
const std::string& GamesIds::classement(match::Classement which) const {
    using match::Classement;
    switch (which) {
    case Classement::ScorePartie:
        return idClassementScorePartie;
    case Classement::ScoreTotal:
        return idClassementScoreTotal;
    case Classement::Victoires:
        return idClassementVictoires;
    case Classement::Defaites:
        return idClassementDefaites;
    case Classement::Parties:
        return idClassementParties;
    case Classement::Pions:
        return idClassementPions;
    case Classement::Kibozo:
        return idClassementKibozo;
    case Classement::Loukouza:
        return idClassementLoukouza;
    case Classement::Makoko:
        return idClassementMakoko;
    case Classement::Veyzo:
        return idClassementVeyzo;
    case Classement::Maitre:
        return idClassementMaitre;
    }
    // Reached only by a value outside the listed cases, which gets the single-game score board's
    // id.
    return idClassementScorePartie;
}

GamesIds configuredGamesIds() {
    // Filled by position, reading each row left to right: fifteen achievements, then eleven
    // leaderboards, in the order GamesIds declares them. All fields are strings, so a swapped pair
    // would still compile and report to the wrong id; change both lists together.
    return {
        SEMAILLES_idSuccesTutoriel,       SEMAILLES_idSuccesPremiereVictoire,
        SEMAILLES_idSucces10Victoires,    SEMAILLES_idSucces20Victoires,
        SEMAILLES_idSucces50Victoires,    SEMAILLES_idSuccesGeneral,
        SEMAILLES_idSuccesLoukouza,       SEMAILLES_idSuccesMakoko,
        SEMAILLES_idSuccesVeyzo,          SEMAILLES_idSuccesFinHistoire,
        SEMAILLES_idSuccesConquete,       SEMAILLES_idSuccesPremiereDefense,
        SEMAILLES_idSuccesAstuces,        SEMAILLES_idSuccesPartieAmi,
        SEMAILLES_idSuccesPartieEnLigne,  SEMAILLES_idClassementScorePartie,
        SEMAILLES_idClassementScoreTotal, SEMAILLES_idClassementVictoires,
        SEMAILLES_idClassementDefaites,   SEMAILLES_idClassementParties,
        SEMAILLES_idClassementPions,      SEMAILLES_idClassementKibozo,
        SEMAILLES_idClassementLoukouza,   SEMAILLES_idClassementMakoko,
        SEMAILLES_idClassementVeyzo,      SEMAILLES_idClassementMaitre,
    };
}

} // namespace semailles::frontend
