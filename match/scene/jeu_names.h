#pragma once

#include <string>

// The names of the match scene's objects, in one place: the scene is built with them and every lookup uses them,
// so a misspelt name does not compile. Scripts and tests that drive the scene use the same texts.
namespace semailles::match::jeu {

inline constexpr const char* BloqueurScene = "BloqueurScene";
inline constexpr const char* BoutonBonus = "BoutonBonus";
inline constexpr const char* CadreJauge = "CadreJauge";
inline constexpr const char* BoutonExit = "BoutonExit";
inline constexpr const char* BoutonFermerTutoRapide = "BoutonFermerTutoRapide";
inline constexpr const char* BoutonNiveauSage = "BoutonNiveauSage";
inline constexpr const char* BoutonNonExit = "BoutonNonExit";
inline constexpr const char* BoutonNonRejouer = "BoutonNonRejouer";
inline constexpr const char* BoutonNonRestart = "BoutonNonRestart";
inline constexpr const char* BoutonOuiExit = "BoutonOuiExit";
inline constexpr const char* BoutonOuiRejouer = "BoutonOuiRejouer";
inline constexpr const char* BoutonOuiRestart = "BoutonOuiRestart";
inline constexpr const char* BoutonPause = "BoutonPause";
inline constexpr const char* BoutonRestart = "BoutonRestart";
inline constexpr const char* BoutonResume = "BoutonResume";
inline constexpr const char* BoutonTutoRapide = "BoutonTutoRapide";
inline constexpr const char* BoutonUndo = "BoutonUndo";
inline constexpr const char* Cibles = "Cibles";
inline constexpr const char* IconeGold = "IconeGold";
inline constexpr const char* IconeGrainesHumain = "IconeGrainesHumain";
inline constexpr const char* IconeGrainesIa = "IconeGrainesIa";
inline constexpr const char* ImagePlateau = "ImagePlateau";
inline constexpr const char* IndicationAcceleration = "IndicationAcceleration";
inline constexpr const char* Interface = "Interface";
inline constexpr const char* NbPionBasIaText = "NbPionBasIaText";
inline constexpr const char* NbPionHautIaText = "NbPionHautIaText";
inline constexpr const char* NbPionHumainText = "NbPionHumainText";
inline constexpr const char* NotificationErreur = "NotificationErreur";
inline constexpr const char* PanelExit = "PanelExit";
inline constexpr const char* PanelPause = "PanelPause";
inline constexpr const char* PanelRechercheJoueur = "PanelRechercheJoueur";
inline constexpr const char* PanelRejouer = "PanelRejouer";
inline constexpr const char* PanelRestart = "PanelRestart";
inline constexpr const char* PanelTour = "PanelTour";
inline constexpr const char* PanelTutoRapide = "PanelTutoRapide";
inline constexpr const char* Pions = "Pions";
inline constexpr const char* Plateau = "Plateau";
inline constexpr const char* PlateauVide = "PlateauVide";
inline constexpr const char* PopUpInfo = "PopUpInfo";
inline constexpr const char* PositionPionDeplacement = "PositionPionDeplacement";
inline constexpr const char* TextBoutonTutoRapide = "TextBoutonTutoRapide";
inline constexpr const char* TextCompteARebours = "TextCompteARebours";
inline constexpr const char* TextExit = "TextExit";
inline constexpr const char* TextExitBouton = "TextExitBouton";
inline constexpr const char* TextFermerTutoRapide = "TextFermerTutoRapide";
inline constexpr const char* TextGold = "TextGold";
inline constexpr const char* TextHumain = "TextHumain";
inline constexpr const char* MarqueurTourHumain = "MarqueurTourHumain";
inline constexpr const char* MarqueurTourIa = "MarqueurTourIa";
inline constexpr const char* TextIa = "TextIa";
inline constexpr const char* TextInfoScore = "TextInfoScore";
inline constexpr const char* TextNonExit = "TextNonExit";
inline constexpr const char* TextNonRejouer = "TextNonRejouer";
inline constexpr const char* TextNonRestart = "TextNonRestart";
inline constexpr const char* TextOuiExit = "TextOuiExit";
inline constexpr const char* TextOuiRejouer = "TextOuiRejouer";
inline constexpr const char* TextOuiRestart = "TextOuiRestart";
inline constexpr const char* TextPopUpInfo = "TextPopUpInfo";
inline constexpr const char* TextQuiJoueHumain = "TextQuiJoueHumain";
inline constexpr const char* TextQuiJoueIa = "TextQuiJoueIa";
inline constexpr const char* TextRechercheJoueur = "TextRechercheJoueur";
inline constexpr const char* TextRejouer = "TextRejouer";
inline constexpr const char* TextRestart = "TextRestart";
inline constexpr const char* TextRestartBouton = "TextRestartBouton";
inline constexpr const char* TextResultat = "TextResultat";
inline constexpr const char* TextRaisonResultat = "TextRaisonResultat"; // why, when the result needs saying
inline constexpr const char* TextResume = "TextResume";
inline constexpr const char* TextScoreFixe = "TextScoreFixe";
inline constexpr const char* TextTutoRapide = "TextTutoRapide";
// This text and the two after it each hold a bold heading, a line break and the rule itself,
// joined in one label.
inline constexpr const char* TextDeplacementTutoRapide = "TextDeplacementTutoRapide";
inline constexpr const char* TextCaptureTutoRapide = "TextCaptureTutoRapide";
inline constexpr const char* TextModeCaptureTutoRapide = "TextModeCaptureTutoRapide";
// Holds the touch targets of the "bot" half. Each target is named after its hole with "V" added,
// so holes and targets never share a name.
inline constexpr const char* listeTrouVideBotS = "listeTrouVideBotS";
inline constexpr const char* listeTrouVideHumainS = "listeTrouVideHumainS";
// One object carries the turn engine, the match manager and the button handler, added in that
// order.
inline constexpr const char* Gestionnaires = "Gestionnaires";

// The challenges' own labels: the clock of the first, the score of the fifth.
inline constexpr const char* TextMinutesChallenge = "TextMinutesChallenge";
inline constexpr const char* TextSecondesChallenge = "TextSecondesChallenge";
inline constexpr const char* TextScoreChallenge5 = "TextScoreChallenge5";
inline constexpr const char* InterfaceChallenge = "InterfaceChallenge";
inline constexpr const char* HorlogeChallenge = "HorlogeChallenge";
inline constexpr const char* SeparateurHorloge = "SeparateurHorloge";

// The tutorial's guided match.
inline constexpr const char* InterfaceTutoriel = "InterfaceTutoriel";
inline constexpr const char* Petit = "Petit";
inline constexpr const char* TextComp = "TextComp";
inline constexpr const char* Grand = "Grand";
inline constexpr const char* TextGrand = "TextGrand";
inline constexpr const char* BtnSuite = "BtnSuite";
inline constexpr const char* BtnSuite2 = "BtnSuite2";
inline constexpr const char* TextTapToContinue = "TextTapToContinue";
inline constexpr const char* TextTapToContinue2 = "TextTapToContinue2";
inline constexpr const char* BulleExplicative1 = "BulleExplicative1";
inline constexpr const char* TextBulleExplicative1 = "TextBulleExplicative1";
inline constexpr const char* BulleExplicative2 = "BulleExplicative2";
inline constexpr const char* TextBulleExplicative2 = "TextBulleExplicative2";
inline constexpr const char* PanelCoteHumain = "PanelCoteHumain";
inline constexpr const char* SensDeplacement = "SensDeplacement";
inline constexpr const char* TextTrouAJouer = "TextTrouAJouer";
inline constexpr const char* LigneAttaqueGo = "LigneAttaqueGo";
inline constexpr const char* LigneAttaque = "LigneAttaque";
inline constexpr const char* SageG = "SageG";
inline constexpr const char* Knot = "Knot";
inline constexpr const char* AnimationFumee = "AnimationFumee";
// The arrow over designated hole i (0 to 3): "FlecheSens", "FlecheSens2"...
inline std::string FlecheSens(int i) { return i == 0 ? "FlecheSens" : "FlecheSens" + std::to_string(i + 1); }

// The star over "bot" column c: "Etoile" + c.
inline std::string Etoile(int colonne) { return "Etoile" + std::to_string(colonne); }

} // namespace semailles::match::jeu

// The networked match's own objects: the move-timer bars and the two players' profile cards.
namespace semailles::match::jeu {

inline constexpr const char* BarreTempsRouge = "BarreTempsRouge"; // the red ("humain") side's move timer
inline constexpr const char* BarreTempsBleu = "BarreTempsBleu";   // the blue ("bot") side's
// The panel that holds both profile cards; hiding it hides them and their labels too.
inline constexpr const char* PanelAttentePartieRejointe = "PanelAttentePartieRejointe";
inline constexpr const char* ProfilRouge = "ProfilRouge";
// Spelled "Blue" here but "Bleu" in the timer bar's name. Lookups compare the exact text, so the
// two spellings cannot be swapped.
inline constexpr const char* ProfilBlue = "ProfilBlue";
inline constexpr const char* TextPseudoProfilRouge = "TextPseudoProfilRouge";
inline constexpr const char* TextPseudoProfilBlue = "TextPseudoProfilBlue";
inline constexpr const char* TextStatsProfilRouge = "TextStatsProfilRouge";
inline constexpr const char* TextStatsProfilBlue = "TextStatsProfilBlue";

} // namespace semailles::match::jeu

// The story's boss scenes: the merchant's clock, the swap and the storm.
namespace semailles::match::jeu {

inline constexpr const char* Horloge = "Horloge";
inline constexpr const char* MinuteHorloge = "MinuteHorloge";
inline constexpr const char* SecondeHorloge = "SecondeHorloge";
inline constexpr const char* TempsDeJeuParCoup = "TempsDeJeuParCoup";
inline constexpr const char* CoupJoueAvantChangementPanel = "CoupJoueAvantChangementPanel";
inline constexpr const char* TexteEchange = "TexteEchange";
inline constexpr const char* ParticuleExplosionGriot = "ParticuleExplosionGriot";
inline constexpr const char* NuagesOrage = "NuagesOrage";
inline constexpr const char* Orages = "Orages";
// Watching a match: the way back to the friend screen, and how many watch (shown to players and watchers).
inline constexpr const char* BoutonRetourSpectateur = "BoutonRetourSpectateur";
inline constexpr const char* TextRetourSpectateur = "TextRetourSpectateur";
inline constexpr const char* TextSpectateurs = "TextSpectateurs";
inline constexpr const char* TextFinSpectateur = "TextFinSpectateur"; // the winner, once the watched match ends

// The storm over the computer's hole (row, column): "Orage" + row + column.
inline std::string OrageTrou(int row, int column) { return "Orage" + std::to_string(row) + std::to_string(column); }
// The story scenes' seed objects, numbered from 1: "PH" + n for the player's side, "PB" + n for the boss's.
inline std::string PionHumain(int n) { return "PH" + std::to_string(n); }
// The number is written without padding: 7 gives "PB7" and 12 gives "PB12".
inline std::string PionBot(int n) { return "PB" + std::to_string(n); }

} // namespace semailles::match::jeu
