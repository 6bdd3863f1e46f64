#pragma once

#include "match/seams/match_hooks.h"

#include <string>

namespace semailles::frontend {

// The games service's ids of the achievements and leaderboards: build settings (SEMAILLES_idSucces...,
// SEMAILLES_idClassement...), 18 characters each as the service issues them.
struct GamesIds {
    std::string idSuccesTutoriel;
    std::string idSuccesPremiereVictoire;
    std::string idSucces10Victoires;
    std::string idSucces20Victoires;
    std::string idSucces50Victoires;
    std::string idSuccesGeneral;
    std::string idSuccesLoukouza;
    std::string idSuccesMakoko;
    std::string idSuccesVeyzo;
    std::string idSuccesFinHistoire;
    std::string idSuccesConquete;
    std::string idSuccesPremiereDefense;
    std::string idSuccesAstuces;
    std::string idSuccesPartieAmi;
    std::string idSuccesPartieEnLigne;

    std::string idClassementScorePartie;
    std::string idClassementScoreTotal;
    std::string idClassementVictoires;
    std::string idClassementDefaites;
    std::string idClassementParties;
    std::string idClassementPions;
    std::string idClassementKibozo;
    std::string idClassementLoukouza;
    std::string idClassementMakoko;
    std::string idClassementVeyzo;
    std::string idClassementMaitre;

    const std::string& classement(match::Classement which) const;
};

// The ids this build was configured with.
GamesIds configuredGamesIds();

} // namespace semailles::frontend
