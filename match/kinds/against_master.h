#pragma once

#include "match/kinds/sur_cet_appareil.h"

namespace semailles::match {

// Against Master: the classic match on this device, the computer's side played by the engine that searches
// both sides in full. Its wins and losses are Master's own, so that the adaptive level does not move.
class AgainstMaster final : public ContreOrdinateur {
public:
    using ContreOrdinateur::ContreOrdinateur;
    void jouerOrdinateur(platform::Engine& engine) const override;
    std::string reserver(bool perdu) const override;

protected:
    // Master plays under its own name.
    void preparerCotes(GestionnairePartie& gp) const override;
};

} // namespace semailles::match
