/*
 * Forwards both simulated forms of a move to one template, whose boolean argument selects the
 * variant, after turning the start hole into a track index.
 */
#include "board/simulate.h"

#include "board/detail/simulation.h"

namespace semailles::board {

// The caller's counter is passed on without being reset here, so the caller chooses its starting
// value.
int IAnormale::simulate(HalfBoard& mover, HalfBoard& opponent, HoleCoord start, Mode mode, int& nbIterationBug,
                        int count) {
    return detail::simulate<true>(mover.trackData(), opponent.trackData(), trackIndex(start), mode, count,
                                  &nbIterationBug);
}

int IAduGeneral::simulate(HalfBoard& mover, HalfBoard& opponent, HoleCoord start, Mode mode, int count) {
    return detail::simulate<false>(mover.trackData(), opponent.trackData(), trackIndex(start), mode, count,
                                   nullptr);
}

// With IAduGeneral, nbIterationBug is left untouched.
int simulate(Model model, HalfBoard& mover, HalfBoard& opponent, HoleCoord start, Mode mode, int& nbIterationBug,
             int count) {
    return model == Model::IAnormale ? IAnormale::simulate(mover, opponent, start, mode, nbIterationBug, count)
                                     : IAduGeneral::simulate(mover, opponent, start, mode, count);
}

} // namespace semailles::board
