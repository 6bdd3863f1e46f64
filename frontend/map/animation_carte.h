#pragma once

#include "platform/engine/component.h"
#include "platform/engine/geometry.h"
#include "platform/engine/routine.h"

namespace semailles::frontend {

// The bird over the map: it flies to its arrival point, turns round, rests, flies home, and sets
// off again a while after; one flight at a time.
class AnimationCarte : public platform::Component {
  public:
    explicit AnimationCarte(platform::Vec3 arrivee) : arrivee_(arrivee) {}

    static constexpr double kDureeVol = 240;
    static constexpr double kRepos = 5;
    static constexpr double kDepuisLeRetour = 480; // from the start of the flight home to the next flight
    static constexpr double kPas = 0.125;

    void start() override;

  private:
    platform::Routine vols();
    platform::Routine voler(platform::Vec3 depuis, platform::Vec3 vers);
    void tourner(bool versLeDepart);

    platform::Vec3 arrivee_;
};

} // namespace semailles::frontend
