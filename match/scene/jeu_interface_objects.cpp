// The labels, buttons and panels around the board.
#include "match/scene/gestion_boutons.h"
#include "match/scene/jeu_names.h"
#include "match/turn/gestionnaire_partie.h"
#include "match/scene/jeu_scene.h"
#include "match/scene/scene_objects.h"
#include "match/seams/text_lookup.h"
#include "match/turn/traitements_partages.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

#include <array>

namespace semailles::match {

using platform::GameObject;
using platform::Vec2;

namespace {

GameObject& panneau(platform::Scene& scene, std::string nom, Vec2 at, Vec2 size, int sortOrder) {
    GameObject& root = placer(scene.createObject(std::move(nom)), at, size);
    root.sortOrder = sortOrder;
    root.addComponent<platform::Image>("ui/panel");
    root.setActive(false);
    return root;
}

// A panel that holds the screen: a dimmed cover over everything below it, the panel in its middle.
GameObject& panneauModal(platform::Scene& scene, std::string nom, Vec2 size, int sortOrder) {
    GameObject& root = placer(scene.createObject(nom), {640, 360}, {1280, 720});
    root.sortOrder = sortOrder;
    root.addComponent<platform::Image>().color = {0, 0, 0, 0.45f};
    image(root, nom + "Fond", {0, 0}, size, "ui/panel");
    root.setActive(false);
    return root;
}

// A text on a panel's light paper: dark ink, which white text would not be readable on.
GameObject& texteDePanneau(GameObject& panel, std::string nom, Vec2 at, Vec2 size, float fontSize) {
    GameObject& o = label(panel, std::move(nom), at, size, fontSize);
    o.getComponent<platform::Text>()->color = {0.29f, 0.17f, 0.08f, 1};
    return o;
}

void texteFixe(GameObject& o, std::string key) {
    o.getComponent<platform::Text>()->text = o.engine().state<MatchTexts>().get(key);
}

} // namespace

void construireInterface(platform::Scene& scene, TraitementsPartages& tp, GestionnairePartie& gp,
                         GestionBoutons& boutons) {
    GameObject& ui = scene.createObject(jeu::Interface);
    ui.sortOrder = 3;
    // Behind the name of the side to move, for as long as its turn lasts.
    image(ui, jeu::MarqueurTourHumain, {150, 690}, {300, 44}, "ui/turn").setActive(false);
    image(ui, jeu::MarqueurTourIa, {150, 30}, {300, 44}, "ui/turn").setActive(false);
    label(ui, jeu::TextHumain, {150, 690}, {280, 36});
    label(ui, jeu::TextIa, {150, 30}, {280, 36});
    label(ui, jeu::TextScoreFixe, {640, 30}, {460, 32});
    // Each side's total once, beside its name's row, marked with seeds so that it reads as a count of seeds.
    // The second "bot" total repeats the first: written, never shown.
    image(ui, jeu::IconeGrainesIa, {1140, 30}, {40, 32}, "ui/seeds");
    label(ui, jeu::NbPionHautIaText, {1190, 30}, {80, 36}, 28);
    label(ui, jeu::NbPionBasIaText, {1190, 30}, {80, 36}, 28).setActive(false);
    image(ui, jeu::IconeGrainesHumain, {1140, 690}, {40, 32}, "ui/seeds");
    label(ui, jeu::NbPionHumainText, {1190, 690}, {80, 36}, 28);
    label(ui, jeu::TextInfoScore, {640, 360}, {560, 40}, 28);
    image(ui, jeu::IconeGold, {850, 690}, {36, 36}, "ui/gold");
    label(ui, jeu::TextGold, {920, 690}, {100, 36});
    label(ui, jeu::NotificationErreur, {640, 360}, {640, 48}, 28).setActive(false);
    texteFixe(label(ui, jeu::IndicationAcceleration, {640, 640}, {760, 36}, 20), "game.astuce.astuce22");
    ui.findDescendant(jeu::IndicationAcceleration)->setActive(false);

    // Small enough that its full-gauge pulse (twice its size at the peak) stays in the margin left of the board; the
    // fill rises under a frame that shows what the gauge is for.
    GameObject& bonus = bouton(ui, jeu::BoutonBonus, {40, 250}, {40, 40}, "ui/gauge", "", [&tp] {
        tp.afficherMeilleurCoup();
        tp.decreaseJaugeBonus();
    });
    bonus.getComponent<platform::Image>()->fillMethod = platform::FillMethod::Vertical;
    image(bonus, jeu::CadreJauge, {0, 0}, {40, 40}, "ui/gauge_frame");
    bonus.setActive(false);
    bouton(ui, jeu::BoutonUndo, {40, 470}, {64, 64}, "ui/undo", "", [&tp] { tp.undo(); }).setActive(false);
    bouton(ui, jeu::BoutonNiveauSage, {1240, 420}, {64, 64}, "ui/button", "", [&gp] { gp.niveauSage(); })
        .setActive(false);
    // Marked "?" so that the plain button picture reads as the rules, not as an empty slot.
    bouton(ui, jeu::BoutonTutoRapide, {1240, 520}, {64, 64}, "ui/button", jeu::TextBoutonTutoRapide, [&boutons] {
        boutons.afficherPanelTutoRapide();
    });
    ui.findDescendant(jeu::TextBoutonTutoRapide)->getComponent<platform::Text>()->text = "<b>?</b>";

    GameObject& tour = panneau(scene, jeu::PanelTour, {640, 360}, {720, 130}, 4);
    tour.getComponent<platform::Image>()->raycastTarget = false;
    texteDePanneau(tour, jeu::TextQuiJoueHumain, {0, 28}, {700, 44}, 30);
    GameObject& quiJoueIa = texteDePanneau(tour, jeu::TextQuiJoueIa, {0, -28}, {700, 44}, 30);
    quiJoueIa.transform.rotation.z = 180;
    quiJoueIa.setActive(false);

    GameObject& pause = panneauModal(scene, jeu::PanelPause, {520, 420}, 5);
    GameObject& restart = panneauModal(scene, jeu::PanelRestart, {640, 300}, 6);
    GameObject& exit = panneauModal(scene, jeu::PanelExit, {640, 300}, 6);
    bouton(ui, jeu::BoutonPause, {40, 360}, {64, 64}, "ui/pause", "", [&boutons, &pause] {
        boutons.ActiverMenuPause(pause);
    });
    bouton(pause, jeu::BoutonResume, {0, -110}, {320, 72}, "ui/button", jeu::TextResume, [&boutons, &pause] {
        boutons.Resume(pause);
    });
    bouton(pause, jeu::BoutonRestart, {0, 0}, {320, 72}, "ui/button", jeu::TextRestartBouton, [&boutons, &restart] {
        boutons.Restart(restart);
    });
    bouton(pause, jeu::BoutonExit, {0, 110}, {320, 72}, "ui/button", jeu::TextExitBouton, [&boutons, &exit] {
        boutons.Exit(exit);
    });
    texteFixe(texteDePanneau(restart, jeu::TextRestart, {0, -70}, {600, 80}, 28), "game.suretoereplay");
    bouton(restart, jeu::BoutonOuiRestart, {-120, 70}, {200, 72}, "ui/button", jeu::TextOuiRestart, [&boutons] {
        boutons.RecommencerPartie();
    });
    bouton(restart, jeu::BoutonNonRestart, {120, 70}, {200, 72}, "ui/button", jeu::TextNonRestart, [&boutons, &restart] {
        boutons.No(restart);
    });
    texteFixe(texteDePanneau(exit, jeu::TextExit, {0, -70}, {600, 80}, 28), "game.suretoexit");
    bouton(exit, jeu::BoutonOuiExit, {-120, 70}, {200, 72}, "ui/button", jeu::TextOuiExit, [&boutons] { boutons.Yes(); });
    bouton(exit, jeu::BoutonNonExit, {120, 70}, {200, 72}, "ui/button", jeu::TextNonExit, [&boutons, &exit] {
        boutons.No(exit);
    });

    GameObject& rejouer = panneauModal(scene, jeu::PanelRejouer, {640, 340}, 6);
    texteDePanneau(rejouer, jeu::TextResultat, {0, -115}, {600, 50}, 34);
    texteDePanneau(rejouer, jeu::TextRaisonResultat, {0, -60}, {560, 56}, 20);
    texteDePanneau(rejouer, jeu::TextRejouer, {0, 0}, {600, 50}, 28);
    bouton(rejouer, jeu::BoutonOuiRejouer, {-120, 90}, {200, 72}, "ui/button", jeu::TextOuiRejouer, [&boutons] {
        boutons.Rejouer();
    });
    bouton(rejouer, jeu::BoutonNonRejouer, {120, 90}, {200, 72}, "ui/button", jeu::TextNonRejouer, [&boutons] {
        boutons.NePasRejouer();
    });

    GameObject& tuto = panneauModal(scene, jeu::PanelTutoRapide, {900, 560}, 6);
    // The title, then each rule under its heading; the close button inside the panel's frame.
    texteFixe(texteDePanneau(tuto, jeu::TextTutoRapide, {0, -222}, {780, 44}, 30), "game.encyclopedie.resumetuto");
    const auto& texts = tuto.engine().state<MatchTexts>();
    const std::array<std::array<const char*, 3>, 3> regles{{
        {jeu::TextDeplacementTutoRapide, "game.deplacement", "game.deplacementtext"},
        {jeu::TextCaptureTutoRapide, "game.capture", "game.capturetext"},
        {jeu::TextModeCaptureTutoRapide, "game.modecapture", "game.modecapturetext"},
    }};
    for (std::size_t i = 0; i < regles.size(); ++i) {
        const auto& [nom, titre, texte] = regles[i];
        GameObject& o = texteDePanneau(tuto, nom, {0, -118 + 118 * static_cast<float>(i)}, {800, 112}, 18);
        o.getComponent<platform::Text>()->text = "<b>" + texts.get(titre) + "</b>\n" + texts.get(texte);
    }
    bouton(tuto, jeu::BoutonFermerTutoRapide, {0, 212}, {180, 56}, "ui/button", jeu::TextFermerTutoRapide, [&boutons] {
        boutons.cacherPanelTutoRapide();
    });
    texteFixe(*tuto.findDescendant(jeu::TextFermerTutoRapide), "game.back");

    // The online waiting screen: an empty board and the search for an opponent.
    image(ui, jeu::PlateauVide, {640, 360}, {1120, 560}, "plateaux/vide").setActive(false);
    GameObject& recherche = panneau(scene, jeu::PanelRechercheJoueur, {640, 360}, {760, 220}, 4);
    texteDePanneau(recherche, jeu::TextRechercheJoueur, {0, -30}, {720, 60}, 28);
    texteDePanneau(recherche, jeu::TextCompteARebours, {0, 50}, {200, 60}, 40);

    GameObject& bloqueur = placer(scene.createObject(jeu::BloqueurScene), {640, 360}, {1280, 720});
    bloqueur.sortOrder = 7;
    bloqueur.addComponent<platform::Image>().setAlpha(0);
    bloqueur.setActive(false);
    GameObject& popup = panneau(scene, jeu::PopUpInfo, {640, -55}, {720, 100}, 8);
    texteDePanneau(popup, jeu::TextPopUpInfo, {0, 0}, {680, 80}, 26);
}

} // namespace semailles::match
