#pragma once

namespace semailles::frontend {

// The scenes' names: what loads them.
inline constexpr const char* kSceneLaunch = "Lancement"; // the first scene: the launch's loading screen
inline constexpr const char* kSceneSplashRca = "SplashRca";
inline constexpr const char* kSceneAds = "ads";
inline constexpr const char* kSceneMainMenu = "Main Menu";
inline constexpr const char* kSceneMap = "Map";
inline constexpr const char* kSceneNiveau = "Niveau";
inline constexpr const char* kSceneJeu = "Jeu";
inline constexpr const char* kSceneMagasin = "Magasin";
inline constexpr const char* kSceneMenuEncyclopedie = "MenuEncyclopedie";
inline constexpr const char* kSceneAstuces = "Astuces";
inline constexpr const char* kSceneHistoire = "Histoire";
inline constexpr const char* kSceneTableauDeBordHistoire = "TableauDeBordHistoire";
// The scenes after each boss's defeat, in the story's order.
inline constexpr const char* kSceneHistoireLoukouza = "HistoireLoukouza";
inline constexpr const char* kSceneHistoireMakoko = "HistoireMakoko";
inline constexpr const char* kSceneHistoireVeyzo = "HistoireVeyzo";
inline constexpr const char* kSceneHistoireFin = "HistoireFin";
inline constexpr const char* kSceneChallengeMenu = "ChallengeMenu";
inline constexpr const char* kSceneTutorielDebut = "TutorielDebut";
// The tutorial after its opening.
inline constexpr const char* kSceneTutorielPart1 = "TutorielPart1";
inline constexpr const char* kSceneTutorielPart2 = "TutorielPart2";
// The games service's screens.
inline constexpr const char* kSceneClassements = "Classements";
inline constexpr const char* kSceneReussites = "Reussites";

// The history of finished matches and their review.
inline constexpr const char* kSceneMatches = "Matches";

// The account screen and the friend screens.
inline constexpr const char* kSceneCompte = "Compte";
inline constexpr const char* kSceneListeAmis = "ListeAmis";
inline constexpr const char* kSceneInstruction = "Instruction";
// The rematch transition of an online match.
inline constexpr const char* kSceneTransitionOnline = "TransitionOnline";

} // namespace semailles::frontend
