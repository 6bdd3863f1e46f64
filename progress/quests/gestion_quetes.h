#pragma once

#include "platform/services/clock.h"
#include "platform/services/log.h"
#include "platform/services/settings_store.h"
#include "progress/files/utils_sauvegarde.h"
#include "progress/quests/quete.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace semailles::progress {

// The text of the "quetes" resource shipped with the game; filled by the application.
struct QuetesResource {
    static constexpr bool madeByTheWiring = true;
    std::function<std::optional<std::string>()> lire;
};

// What one of the three cards shows after a daily check.
struct CarteQuete {
    bool visible = false;
    Quete quete;                  // the placeholder queteRealisee() for a finished slot
    bool avecProgression = false; // the description is followed by "nbFait/nbMax"
    bool anime = false;           // the card spins in
};

enum class Ouverture {
    Premiere,     // the first three quests are handed out, the cards spin in one after the other
    Affichage,    // the slots as they are
    Remplacement, // the oldest finished slot gets the next quest, its card spins in
};

struct AffichageQuetes {
    Ouverture ouverture = Ouverture::Affichage;
    std::array<CarteQuete, 3> cartes;
    int slotRemplace = 0; // 1 to 3 for a replacement
    // The list with the shown quests marked running, to write once the cards are shown.
    std::vector<Quete> liste;
};

// The quest list and its file, the three slots and the daily check. Slots are numbered 1 to 3.
class GestionQuetes {
  public:
    GestionQuetes(platform::SettingsStore& settings, UtilsSauvegarde& sauvegarde,
                  const platform::Clock& clock, platform::Log& log,
                  std::function<std::optional<std::string>()> lireRessource)
        : settings_(settings), sauvegarde_(sauvegarde), clock_(clock), log_(log),
          lireRessource_(std::move(lireRessource)) {}

    // The hub scene starts: the quest file is created once.
    void initialiserFichierQuetes();

    // The quest file's list. A missing or damaged file (kept aside) is made again from the resource;
    // empty only when the resource cannot be read either.
    std::vector<Quete> lireListe();
    bool ecrireListe(const std::vector<Quete>& liste);

    void majEtatQuete(int id, bool isEncours, bool realise, int nbFait);
    // The records whose id is in a slot, in file order.
    std::vector<Quete> getQuetesEnCours();
    // The id of the next quest to hand out, in list order and round again; stored in "PlusGrandDefi".
    int getIdProchainDefi(std::size_t nombreDeQuetes);
    // A new cycle of the list once every quest is finished.
    void reinitQuetes();
    // Run each time the panel opens: hands out quests and says what the cards show.
    AffichageQuetes verificationJournaliere();

    // The slot's quest is finished: its gold into the wallet, the slot waits from today.
    void affectationOrEtMajDateFinQuete(int positionQuete);

  private:
    AffichageQuetes verifierLesSlots();
    std::string aujourdhui() const;
    std::optional<std::vector<Quete>> listeDeLaRessource();
    CarteQuete carte(int slot, std::vector<Quete>& liste, bool avecProgression);

    platform::SettingsStore& settings_;
    UtilsSauvegarde& sauvegarde_;
    const platform::Clock& clock_;
    platform::Log& log_;
    std::function<std::optional<std::string>()> lireRessource_;
};

} // namespace semailles::progress
