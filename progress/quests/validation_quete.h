#pragma once

#include "platform/services/settings_store.h"
#include "progress/quests/gestion_quetes.h"

#include <optional>
#include <string_view>

namespace semailles::progress {

// How validation routine N counts the quest with id N - 1.
struct RegleQuete {
    // The progress at which the quest is finished; none for a quest finished at once.
    std::optional<int> seuil;
    // Counts the seeds it is given rather than the events.
    bool compteDesPions = false;
    // A quest finished at once only while this stored flag is there.
    std::string_view drapeau;
};

// The rule of routine 1 to 26.
const RegleQuete& regleQuete(int routine);

// One routine per quest, called by the quest hooks with the slot (1 to 3) holding the quest. Nothing is
// counted before the first quests have been handed out.
class ValidationQuete {
  public:
    ValidationQuete(platform::SettingsStore& settings, GestionQuetes& quetes)
        : settings_(settings), quetes_(quetes) {}

    // Routine 1 to 26; nbPionPris is read by routines 1 and 2 only.
    void valider(int routine, int positionQuete, int nbPionPris = 0);

    void validationQuete1(int nbPionPris, int positionQuete) { valider(1, positionQuete, nbPionPris); }
    void validationQuete2(int nbPionPris, int positionQuete) { valider(2, positionQuete, nbPionPris); }
    void validationQuete3(int positionQuete) { valider(3, positionQuete); }
    void validationQuete4(int positionQuete) { valider(4, positionQuete); }
    void validationQuete5(int positionQuete) { valider(5, positionQuete); }
    void validationQuete6(int positionQuete) { valider(6, positionQuete); }
    void validationQuete7(int positionQuete) { valider(7, positionQuete); }
    void validationQuete8(int positionQuete) { valider(8, positionQuete); }
    void validationQuete9(int positionQuete) { valider(9, positionQuete); }
    void validationQuete10(int positionQuete) { valider(10, positionQuete); }
    void validationQuete11(int positionQuete) { valider(11, positionQuete); }
    void validationQuete12(int positionQuete) { valider(12, positionQuete); }
    void validationQuete13(int positionQuete) { valider(13, positionQuete); }
    void validationQuete14(int positionQuete) { valider(14, positionQuete); }
    void validationQuete15(int positionQuete) { valider(15, positionQuete); }
    void validationQuete16(int positionQuete) { valider(16, positionQuete); }
    void validationQuete17(int positionQuete) { valider(17, positionQuete); }
    void validationQuete18(int positionQuete) { valider(18, positionQuete); }
    void validationQuete19(int positionQuete) { valider(19, positionQuete); }
    void validationQuete20(int positionQuete) { valider(20, positionQuete); }
    void validationQuete21(int positionQuete) { valider(21, positionQuete); }
    void validationQuete22(int positionQuete) { valider(22, positionQuete); }
    void validationQuete23(int positionQuete) { valider(23, positionQuete); }
    void validationQuete24(int positionQuete) { valider(24, positionQuete); }
    void validationQuete25(int positionQuete) { valider(25, positionQuete); }
    void validationQuete26(int positionQuete) { valider(26, positionQuete); }

  private:
    void compter(int routine, int positionQuete, int nbPionPris);
    void terminer(int id, int positionQuete);

    platform::SettingsStore& settings_;
    GestionQuetes& quetes_;
};

} // namespace semailles::progress
