/*
 * Shows up to three quest cards and turns the new ones over, following the verdict of the daily
 * check. The list the check returns is not written at once: it waits in listeEnAttente_ until the
 * animation has brought its cards on. Opening or closing the panel meanwhile goes through
 * terminerAnimation, which cuts the animation short and writes the list then. start must run
 * first, since it creates the quetes_ used for both checking and writing.
 */
#include "frontend/quests/panneau_quetes.h"

#include "frontend/audio/click_sound.h"
#include "frontend/lang/lang.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/text.h"

#include <cmath>

namespace semailles::frontend {

using namespace platform;
using progress::AffichageQuetes;
using progress::CarteQuete;
using progress::Ouverture;

void PanneauQuetes::start() {
    quetes_ = std::make_unique<progress::QuetesDuMoteur>(engine());
    quetes_->gestion.initialiserFichierQuetes();
}

void PanneauQuetes::afficherQueteEnCours() {
    // An animation still running is ended and its list written before the daily check runs again,
    // so a second press loses nothing.
    terminerAnimation();
    panelBlocageCarte->setActive(true);
    for (auto& carte : listePositionQuete)
        carte.carte->setActive(false);
    AffichageQuetes affichage = quetes_->gestion.verificationJournaliere();
    // Copied before the switch, because affichage is then moved into the routine.
    listeEnAttente_ = affichage.liste;
    switch (affichage.ouverture) {
    case Ouverture::Premiere:
        animation_ = startRoutine(premiereOuverture(std::move(affichage)));
        break;
    case Ouverture::Remplacement:
        animation_ = startRoutine(remplacement(std::move(affichage)));
        break;
    case Ouverture::Affichage:
        for (int slot = 1; slot <= 3; ++slot)
            montrer(slot, affichage.cartes[static_cast<std::size_t>(slot - 1)]);
        ecrireListeEnAttente();
        break;
    }
}

void PanneauQuetes::desactiverPanelBlocageCarte() {
    terminerAnimation();
    panelBlocageCarte->setActive(false);
    for (auto& carte : listePositionQuete)
        carte.carte->setActive(false);
}

void PanneauQuetes::terminerAnimation() {
    // This ends the routine, not the tween of a card already turning; montrer kills that one
    // before showing the card again.
    engine().routines().stop(animation_);
    animation_ = {};
    ecrireListeEnAttente();
}

void PanneauQuetes::ecrireListeEnAttente() {
    if (!listeEnAttente_) return;
    quetes_->gestion.ecrireListe(*listeEnAttente_);
    // Emptied so that the list is written once, whether the animation's end or terminerAnimation
    // comes first.
    listeEnAttente_.reset();
}

void PanneauQuetes::montrer(int slot, const CarteQuete& affichee) {
    Carte& carte = listePositionQuete[static_cast<std::size_t>(slot - 1)];
    if (!affichee.visible) return;
    const auto& quete = affichee.quete;
    const bool attente = quete.isEnAttenteDeNouvelleQuete;
    carte.carte->setActive(true);
    engine().tweens().killTarget(*carte.carte);
    // A turn cut short can leave the card edge-on or mirrored, so its angle and width are put
    // back.
    carte.carte->transform.rotation.y = 0;
    carte.carte->transform.scale.x = 1;
    carte.numero->text = attente ? "" : std::to_string(quete.id);
    carte.nbOr->gameObject().setActive(!attente);
    carte.nbOr->text = std::to_string(quete.nbOrGagne);
    std::string description = Lang::Get(engine(), quete.cleTexte);
    // A finished slot waits for its next quest: no count to show.
    if (affichee.avecProgression && !attente)
        // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "literal" + std::string.
        description.append("\n").append(std::to_string(quete.nbFait)).append("/").append(std::to_string(quete.nbMax));
    carte.description->text = description;
    carte.decoration->setActive(true);
    carte.decorationEnCours->setActive(!attente);
}

void PanneauQuetes::tourner(Carte& carte) {
    GameObject& objet = *carte.carte;
    jouerSonCarte();
    engine()
        .tweens()
        .value(objet, 0, kAngleDeCarte, kTourDeCarte,
               [&objet](float angle) {
                   // Turning about the vertical axis: the card's width follows the cosine of its angle.
                   objet.transform.rotation.y = angle;
                   // The width is 0 at 90 degrees and -1, mirrored, at 180; at the final 2160 the
                   // cosine is 1, so the card ends at full width.
                   objet.transform.scale.x = std::cos(angle * 3.14159265f / 180.0f);
               })
        .setEase(Ease::Linear);
}

void PanneauQuetes::jouerSonCarte() {
    auto sons = engine().findComponents<ClickSound>();
    if (!sons.empty()) sons.front()->playSoundCarte();
}

// The cards start at 0, 0.5 and 1 s, and the list is written as the third begins its 2 s turn. The
// argument is taken by value because the coroutine still reads it after its waits.
Routine PanneauQuetes::premiereOuverture(AffichageQuetes affichage) {
    for (int slot = 1; slot <= 3; ++slot) {
        if (slot > 1) co_await seconds(kEcartEntreCartes);
        montrer(slot, affichage.cartes[static_cast<std::size_t>(slot - 1)]);
        tourner(listePositionQuete[static_cast<std::size_t>(slot - 1)]);
    }
    ecrireListeEnAttente();
}

// The two cards that stay come first, the new one after 2 s, and the list is written at 2.5 s.
// slotRemplace must be 1 to 3, since slot - 1 indexes both arrays.
Routine PanneauQuetes::remplacement(AffichageQuetes affichage) {
    for (int slot = 1; slot <= 3; ++slot)
        if (slot != affichage.slotRemplace)
            montrer(slot, affichage.cartes[static_cast<std::size_t>(slot - 1)]);
    co_await seconds(kAttenteRemplacement);
    const int slot = affichage.slotRemplace;
    montrer(slot, affichage.cartes[static_cast<std::size_t>(slot - 1)]);
    tourner(listePositionQuete[static_cast<std::size_t>(slot - 1)]);
    co_await seconds(kAttenteEcriture);
    ecrireListeEnAttente();
}

} // namespace semailles::frontend
