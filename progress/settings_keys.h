#pragma once

// Every key the game reads or writes in the SettingsStore, so that a misspelt key does not compile.
// The constants are named after their keys; where a key is not a valid C++ name the comment gives the
// key. Keys are exact UTF-8 byte strings: this file must be compiled as UTF-8 (GCC and Clang do by
// default; the static_asserts at the end catch a compiler that re-encodes the literals).

#include <array>
#include <string>
#include <string_view>

namespace semailles::progress::keys {

// Scores and counters of the player.
inline constexpr std::string_view nombreVictoire = "nombreVictoire";
inline constexpr std::string_view nombreDefaite = "nombreDefaite";
inline constexpr std::string_view scoreRougePartie = "scoreRougePartie";
inline constexpr std::string_view scoreBleuPartieJoueur2 = "scoreBleuPartieJoueur2";
inline constexpr std::string_view scoreTotalR = "scoreTotalR";
inline constexpr std::string_view meilleurScoreR = "meilleurScoreR";
inline constexpr std::string_view nbPionPionPris = "nbPionPionPris";
inline constexpr std::string_view niveauIa = "niveauIa";
inline constexpr std::string_view meilleurJoueurStatVicoire = "meilleurJoueurStatVicoire";
inline constexpr std::string_view meilleurJoueurStatDefaite = "meilleurJoueurStatDefaite";

// Gold, attack points and rewarded videos.
inline constexpr std::string_view nbGold = "nbGold";
inline constexpr std::string_view kpa = "kpâ"; // "kpâ", with the accent: not the same key as "kpa"
inline constexpr std::string_view iSProchainKpaEncours = "iSProchainKpaEncours";
inline constexpr std::string_view DateDebut = "DateDebut";
inline constexpr std::string_view dureeAttente = "dureeAttente";
inline constexpr std::string_view videoparjour = "videoparjour";
inline constexpr std::string_view dateDuJourVideoPub = "dateDuJourVideoPub";

// Items bought in the shop.
inline constexpr std::string_view undo = "undo";
inline constexpr std::string_view JepeuxJouerAvecUnAmi = "JepeuxJouerAvecUnAmi";
inline constexpr std::string_view boss3ePaye = "3eBossPaye"; // "3eBossPaye"
inline constexpr std::string_view chatPaye = "chatPaye";
inline constexpr std::string_view boss4ePaye = "4eBossPaye"; // "4eBossPaye"
inline constexpr std::string_view alerteVertePaye = "alerteVertePaye";
inline constexpr std::string_view tempsAcceleration = "tempsAcceleration";
inline constexpr std::string_view defi4Paye = "defi4Paye";
inline constexpr std::string_view defi5Paye = "defi5Paye";
inline constexpr std::string_view defi6Paye = "defi6Paye";
inline constexpr std::string_view niveauSage = "niveauSage";
inline constexpr std::string_view plateauSkin = "plateauSkin";
inline constexpr std::string_view couleurNbPion = "couleurNbPion";
inline constexpr std::string_view animerDoigtMagasin = "animerDoigtMagasin";

// The board names: each is also the key that marks the board as owned, holding the name itself.
inline constexpr std::string_view plateauTextureFissure = "texture fissure";
inline constexpr std::string_view plateauBoisLosange = "bois losange";
inline constexpr std::string_view plateauBoisZebre = "bois zèbre";
inline constexpr std::string_view plateauBrique = "brique";
inline constexpr std::string_view plateauDefault = "default";
inline constexpr std::string_view plateauCasses = "cassés";
inline constexpr std::string_view plateauDesert = "désert";
inline constexpr std::string_view plateauFissure = "fissure";
inline constexpr std::string_view plateauMurFissure = "mur fissuré";
inline constexpr std::string_view plateauTronc = "tronc";
inline constexpr std::string_view plateauVieuxMur = "vieux mur";
inline constexpr std::string_view plateauEbene = "ébène";
inline constexpr std::string_view plateauEcotille = "écotille";

inline constexpr std::array<std::string_view, 13> boardNames{
    plateauTextureFissure, plateauBoisLosange, plateauBoisZebre, plateauBrique,     plateauDefault,
    plateauCasses,         plateauDesert,      plateauFissure,   plateauMurFissure, plateauTronc,
    plateauVieuxMur,       plateauEbene,       plateauEcotille,
};

// Quests.
inline constexpr std::string_view initFichierQuetes = "initFichierQuetes";
inline constexpr std::string_view PlusGrandDefi = "PlusGrandDefi";
inline constexpr std::string_view initQuete = "initQuete";
inline constexpr std::string_view verificationJournaliere = "verificationJournaliere";
inline constexpr std::string_view idQuete1 = "idQuete1";
inline constexpr std::string_view idQuete2 = "idQuete2";
inline constexpr std::string_view idQuete3 = "idQuete3";
inline constexpr std::string_view dateFinQuete1 = "dateFinQuete1";
inline constexpr std::string_view dateFinQuete2 = "dateFinQuete2";
inline constexpr std::string_view dateFinQuete3 = "dateFinQuete3";
inline constexpr std::string_view quete20ok = "quete20ok";

// The quest validation routines that keep a progress counter "q" + number.
inline constexpr std::array<int, 19> questProgressNumbers{1,  2,  3,  5,  6,  8,  9,  10, 11, 12,
                                                          13, 14, 15, 16, 17, 18, 19, 22, 26};

// "q1" .. "q26": the progress counter of the validation routine of that number.
inline std::string questProgress(int routine) {
    // Appended rather than "q" + ...: GCC 12 at -O3 reports a false -Wrestrict inside the latter.
    return std::string("q").append(std::to_string(routine));
}

// Achievements already reported.
inline constexpr std::string_view deblocageTuto = "deblocageTuto";
inline constexpr std::string_view fabuleuxStratege = "fabuleuxStratege";
inline constexpr std::string_view Badass = "Badass";
inline constexpr std::string_view TheTimeKeeper = "TheTimeKeeper";
inline constexpr std::string_view AheroIsBorn = "AheroIsBorn";
inline constexpr std::string_view BestOfTheBest = "BestOfTheBest";
inline constexpr std::string_view letsconquerTheWorld = "letsconquerTheWorld";
inline constexpr std::string_view firstDefenseZone = "firstDefenseZone";
inline constexpr std::string_view trackerTips = "trackerTips";
inline constexpr std::string_view firstGameAvecAmi = "firstGameAvecAmi";
inline constexpr std::string_view firstGameEnLigne = "firstGameEnLigne";

// Story and challenge modes.
inline constexpr std::string_view isDeuxiemeDefiActive = "isDeuxiemeDefiActive";
inline constexpr std::string_view isTroisiemeDefiActive = "isTroisiemeDefiActive";
inline constexpr std::string_view isQuatriemeDefiActive = "isQuatriemeDefiActive";
inline constexpr std::string_view isFinModeHistoire = "isFinModeHistoire";
inline constexpr std::string_view LoukouzaWins = "LoukouzaWins";
inline constexpr std::string_view give250 = "250give";   // "250give"
inline constexpr std::string_view give500 = "500give";   // "500give"
inline constexpr std::string_view give750 = "750give";   // "750give"
inline constexpr std::string_view give1000 = "1000give"; // "1000give"
inline constexpr std::string_view btnInfo2 = "btnInfo2";
inline constexpr std::string_view isSoldatPresentationFaite = "isSoldatPresentationFaite";
inline constexpr std::string_view isGriotPresentationFaite = "isGriotPresentationFaite";
inline constexpr std::string_view isMarchandPresentationFaite = "isMarchandPresentationFaite";
inline constexpr std::string_view isBigBossPresentationFaite = "isBigBossPresentationFaite";
inline constexpr std::string_view isVieuxJeune = "isVieuxJeune";
inline constexpr std::string_view defi1Termine = "defi1Termine";
inline constexpr std::string_view defi2Termine = "defi2Termine";
inline constexpr std::string_view defi3Termine = "defi3Termine";
inline constexpr std::string_view defi4Termine = "defi4Termine";
inline constexpr std::string_view defi5Termine = "defi5Termine";
inline constexpr std::string_view defi6Termine = "defi6Termine";
inline constexpr std::string_view HistoireDejaVu = "HistoireDejaVu";

// Master: opened by a classic win at the highest level, its wins and losses apart.
inline constexpr std::string_view maitreDebloque = "maitreDebloque";
inline constexpr std::string_view victoiresMaitre = "victoiresMaitre";
inline constexpr std::string_view defaitesMaitre = "defaitesMaitre";

// Match engine.
inline constexpr std::string_view nbEssaiUndo = "nbEssaiUndo";
inline constexpr std::string_view jaugeHumain = "jaugeHumain";
inline constexpr std::string_view modeNotification = "modeNotification";

// Accounts, push, map and online play.
inline constexpr std::string_view pseudoJoueurFromGoogle = "pseudoJoueurFromGoogle";
inline constexpr std::string_view idOneSignalJoueur = "idOneSignalJoueur";
inline constexpr std::string_view pushTokenOneSignalJoueur = "pushTokenOneSignalJoueur";
inline constexpr std::string_view testNotif = "testNotif";
inline constexpr std::string_view isIgotIt = "isIgotIt";
inline constexpr std::string_view blason = "blason";
inline constexpr std::string_view numZoneEnCours = "numZoneEnCours";
inline constexpr std::string_view scoreMapZone = "scoreMapZone";
inline constexpr std::string_view planHumainMap = "planHumainMap";
inline constexpr std::string_view planBotMap = "planBotMap";
inline constexpr std::string_view zoneNotification = "zoneNotification";

// Whether the change of owner of a zone has been celebrated on the map: the zone's displayed name
// followed by its number in decimal ("<name>7" for zone 7).
inline std::string zoneCelebration(std::string_view zoneName, int zoneNumber) {
    return std::string(zoneName) + std::to_string(zoneNumber);
}

// Front end.
inline constexpr std::string_view langueChoisie = "langueChoisie";
inline constexpr std::string_view isMuteAll = "isMuteAll";
inline constexpr std::string_view IsPersonnageBrief = "IsPersonnageBrief";
// The hub introduction's starting gift has been given.
inline constexpr std::string_view cadeauDeDepart = "cadeauDeDepart";
inline constexpr std::string_view hommage = "hommage";
inline constexpr std::string_view cptRateUS = "cptRateUS";
inline constexpr std::string_view rateUsActive = "rateUsActive";
inline constexpr std::string_view rateusOk = "rateusOk";
inline constexpr std::string_view nbVisiteAstuce = "nbVisiteAstuce";
inline constexpr std::string_view astuceFlottantDebloque = "astuceFlottantDebloque";
inline constexpr std::string_view astuceFlottanBloque = "astuceFlottanBloque";
inline constexpr std::string_view presentationFlecheEncy = "presentationFlecheEncy";

// The review of finished matches: the replay speed last chosen (0 slow to 3 instant; absent: normal).
inline constexpr std::string_view vitesseRevue = "vitesseRevue";

// The accented keys must reach the store as UTF-8 bytes.
static_assert(kpa.size() == 4 && kpa[2] == '\xC3' && kpa[3] == '\xA2');
static_assert(plateauEcotille.size() == 9 && plateauEcotille[0] == '\xC3' && plateauEcotille[1] == '\xA9');

} // namespace semailles::progress::keys
