/*
 * Times the storms and draws the holes they hide, with both counters kept between calls.
 */
#include "match/effects/orage.h"

#include <algorithm>

namespace semailles::match {

void Orage::majNombreDeTourAattendreAvantDeCacherTrou(board::Draw& draw) {
    // From -1, a draw of 2 is followed by 1 and 0, then by a new draw.
    if (nombreDeTourAattendre_ < 1)
        nombreDeTourAattendre_ = draw.range(2, 4);
    else
        --nombreDeTourAattendre_;
}

std::vector<board::HoleCoord> Orage::getlisteTrouByNombre(board::Draw& draw) {
    std::vector<board::HoleCoord> trous;
    while (static_cast<int>(trous.size()) < nombreTrouAcacher_) {
        const board::HoleCoord h{draw.range(0, board::kRows), draw.range(0, board::kColumns)};
        // A hole drawn twice is drawn again.
        if (std::find(trous.begin(), trous.end(), h) == trous.end()) trous.push_back(h);
    }
    // Raised after the draw, so this storm keeps its own count.
    if (nombreTrouAcacher_ < kNombreMax) ++nombreTrouAcacher_;
    return trous;
}

} // namespace semailles::match
