#include "progress/quests/gestion_quetes.h"

#include "progress/quests/dates_quetes.h"
#include "progress/quests/quete_json.h"
#include "progress/quests/slot_keys.h"
#include "progress/wallet.h"

#include <algorithm>

namespace semailles::progress {
namespace {

constexpr int kPremieresQuetes = 3; // quests 0 to 2 go to the three slots; "PlusGrandDefi" is then 2

// Every record sits at the position of its id.
bool listeLisible(std::string_view json) {
    auto liste = quetesDuFichier(json);
    if (!liste) return false;
    // Other methods use a quest id directly as an index into the list, so a list out of order has
    // to count as damaged.
    for (std::size_t i = 0; i < liste->size(); ++i)
        if ((*liste)[i].id != static_cast<int>(i)) return false;
    return true;
}

} // namespace

std::string GestionQuetes::aujourdhui() const {
    return texteDate(clock_.today());
}

std::optional<std::vector<Quete>> GestionQuetes::listeDeLaRessource() {
    // Calling an empty std::function would throw, so an unset reader is treated like a missing
    // resource.
    auto text = lireRessource_ ? lireRessource_() : std::nullopt;
    auto liste = text ? quetesDeLaRessource(*text) : std::nullopt;
    if (!liste) log_.error("the quest list resource \"quetes\" is missing or not a list of the 26 quests");
    return liste;
}

void GestionQuetes::initialiserFichierQuetes() {
    if (settings_.hasKey(keys::initFichierQuetes)) return;
    auto liste = listeDeLaRessource();
    if (!liste || !ecrireListe(*liste)) return;
    settings_.setString(keys::initFichierQuetes, "done");
    settings_.setInt(keys::PlusGrandDefi, kPremieresQuetes - 1);
    // The first three quests run from now, so that what is done before the panel first opens counts.
    for (int slot = 1; slot <= kPremieresQuetes; ++slot) {
        settings_.setString(cleDateFinQuete(slot), "");
        settings_.setInt(cleIdQuete(slot), slot - 1);
    }
}

std::vector<Quete> GestionQuetes::lireListe() {
    // The dereference relies on listeLisible having already parsed this same text with success.
    if (auto clear = sauvegarde_.lireEnClair(UtilsSauvegarde::cheminSauvegardeQuetes, listeLisible))
        return *quetesDuFichier(*clear);
    // The progress counters live in the settings, so a list made again loses only the shown progress.
    auto liste = listeDeLaRessource();
    if (!liste) return {};
    // The list is returned whether or not this write succeeds, so the game can go on from memory.
    ecrireListe(*liste);
    return *liste;
}

bool GestionQuetes::ecrireListe(const std::vector<Quete>& liste) {
    return sauvegarde_.ecrireEnClair(toJson(liste), UtilsSauvegarde::cheminSauvegardeQuetes);
}

// Reads the whole list, changes one record and writes everything back. An unknown id writes
// nothing.
void GestionQuetes::majEtatQuete(int id, bool isEncours, bool realise, int nbFait) {
    auto liste = lireListe();
    auto it = std::find_if(liste.begin(), liste.end(), [id](const Quete& q) { return q.id == id; });
    if (it == liste.end()) return;
    it->isEncours = isEncours;
    it->realise = realise;
    it->nbFait = nbFait;
    ecrireListe(liste);
}

std::vector<Quete> GestionQuetes::getQuetesEnCours() {
    std::vector<Quete> enCours;
    // The outer loop over the list gives file order, and the break keeps a quest found in two
    // slots from being listed twice. An emptied slot holds -1, which matches no record.
    for (const Quete& q : lireListe())
        for (int slot = 1; slot <= 3; ++slot)
            if (settings_.getInt(cleIdQuete(slot)) == q.id) {
                enCours.push_back(q);
                break;
            }
    return enCours;
}

int GestionQuetes::getIdProchainDefi(std::size_t nombreDeQuetes) {
    int n = settings_.getInt(keys::PlusGrandDefi) + 1;
    // With 26 quests, a stored 24 gives 25, and a stored 25 gives 26, which wraps to 0. An empty
    // list also gives 0, which carte() then finds out of range.
    if (n < 0 || static_cast<std::size_t>(n) >= nombreDeQuetes) n = 0;
    settings_.setInt(keys::PlusGrandDefi, n);
    return n;
}

void GestionQuetes::reinitQuetes() {
    auto liste = lireListe();
    // all_of is true for an empty list, hence the separate test.
    if (liste.empty() || !std::all_of(liste.begin(), liste.end(), [](const Quete& q) { return q.realise; }))
        return;
    for (Quete& q : liste) {
        q.isEncours = false;
        q.realise = false;
        q.nbFait = 0;
    }
    ecrireListe(liste);
}

CarteQuete GestionQuetes::carte(int slot, std::vector<Quete>& liste, bool avecProgression) {
    CarteQuete carte;
    carte.visible = true;
    carte.avecProgression = avecProgression;
    const int id = settings_.getInt(cleIdQuete(slot));
    // A paid slot holds -1 and so gets the placeholder. The same test covers an id beyond the end
    // of the list.
    if (id < 0 || static_cast<std::size_t>(id) >= liste.size()) {
        carte.quete = queteRealisee();
        return carte;
    }
    Quete& quete = liste[static_cast<std::size_t>(id)];
    // This changes the caller's list, and the copy for the card is taken afterwards so that it
    // carries the same flags.
    quete.isEncours = true;
    quete.realise = false;
    carte.quete = quete;
    return carte;
}

AffichageQuetes GestionQuetes::verificationJournaliere() {
    AffichageQuetes affichage;
    // The slots handed out and the day of the check are stored together.
    settings_.transaction([&] { affichage = verifierLesSlots(); });
    return affichage;
}

AffichageQuetes GestionQuetes::verifierLesSlots() {
    reinitQuetes();
    AffichageQuetes affichage;
    affichage.liste = lireListe();
    auto& liste = affichage.liste;
    const std::string today = aujourdhui();

    if (!settings_.hasKey(keys::initQuete)) {
        affichage.ouverture = Ouverture::Premiere;
        for (int slot = 1; slot <= 3; ++slot) {
            // Given when the quest file was made (a slot may be finished already); a profile from before
            // that gets them now.
            if (!settings_.hasKey(cleIdQuete(slot))) {
                settings_.setString(cleDateFinQuete(slot), "");
                settings_.setInt(cleIdQuete(slot), slot - 1);
            }
            affichage.cartes[slot - 1] = carte(slot, liste, true);
            affichage.cartes[slot - 1].anime = true;
        }
        settings_.setString(keys::initQuete, "true");
    } else {
        std::string oldest;
        for (int slot = 1; slot <= 3; ++slot)
            oldest = plusAncienne(oldest, settings_.getString(cleDateFinQuete(slot)));
        // A quest finished today, before the first opening of the day, waits for tomorrow: the slots show
        // as they are rather than an empty panel.
        if (settings_.getString(keys::verificationJournaliere) == today || oldest.empty() ||
            oldest == today) {
            for (int slot = 1; slot <= 3; ++slot)
                affichage.cartes[slot - 1] = carte(slot, liste, true);
        } else {
            affichage.ouverture = Ouverture::Remplacement;
            int refill = 1;
            while (settings_.getString(cleDateFinQuete(refill)) != oldest)
                ++refill;
            const int next = getIdProchainDefi(liste.size());
            settings_.setString(cleDateFinQuete(refill), "");
            settings_.setInt(cleIdQuete(refill), next);
            affichage.slotRemplace = refill;
            for (int slot = 1; slot <= 3; ++slot)
                affichage.cartes[slot - 1] = carte(slot, liste, false);
            affichage.cartes[refill - 1].anime = true;
        }
    }
    settings_.setString(keys::verificationJournaliere, today);
    return affichage;
}

void GestionQuetes::affectationOrEtMajDateFinQuete(int positionQuete) {
    const int id = settings_.getInt(cleIdQuete(positionQuete));
    const auto liste = lireListe();
    // The gold and the emptied slot together: a quest is paid exactly once.
    settings_.transaction([&] {
        if (id >= 0 && static_cast<std::size_t>(id) < liste.size())
            Wallet(settings_).addGold(liste[static_cast<std::size_t>(id)].nbOrGagne);
        settings_.setInt(cleIdQuete(positionQuete), -1);
        settings_.setString(cleDateFinQuete(positionQuete), aujourdhui());
    });
}

} // namespace semailles::progress
