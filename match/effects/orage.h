#pragma once

#include "board/draw.h"
#include "board/hole.h"

#include <vector>

namespace semailles::match {

// The final boss's storm: a countdown of computer moves to the next storm, and how many of the computer's
// holes the next one hides (2, then 3, 4, 5, and 5 from then on).
class Orage {
  public:
    static constexpr int kPremierNombre = 2;
    static constexpr int kNombreMax = 5;

    int nombreDeTourAattendre() const { return nombreDeTourAattendre_; }
    int nombreTrouAcacher() const { return nombreTrouAcacher_; }

    // Before each computer move, and at the start when the computer begins: a new wait of 2 or 3 once the
    // last one is over, otherwise one move less.
    void majNombreDeTourAattendreAvantDeCacherTrou(board::Draw& draw);
    // A storm comes at the human turn after the countdown's last move.
    bool stormDue() const { return nombreDeTourAattendre_ == 0; }
    // Draws the holes this storm hides, all distinct, and readies the count of the next one.
    std::vector<board::HoleCoord> getlisteTrouByNombre(board::Draw& draw);

  private:
    int nombreDeTourAattendre_ = -1;
    int nombreTrouAcacher_ = kPremierNombre;
};

} // namespace semailles::match
