#pragma once

#include "platform/engine/component.h"

namespace semailles::frontend {

class GestionnaireAttaque;
class GestionnaireMap;

// The back key on the map: it closes what is open over the map first, the attack options and then the
// zone panel, as their own back buttons do, and only then leaves the map for the main menu.
class RetourCarte : public platform::Component {
  public:
    RetourCarte(GestionnaireMap& carte, GestionnaireAttaque& attaque) : carte_(carte), attaque_(attaque) {}
    void update() override;
    platform::Micros updateDue() const override { return platform::kNever; } // it reads only keys

  private:
    GestionnaireMap& carte_;
    GestionnaireAttaque& attaque_;
};

} // namespace semailles::frontend
