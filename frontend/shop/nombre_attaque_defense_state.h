#pragma once

namespace semailles::frontend {

// The process-wide values of the attack points' component, set when it starts.
struct NombreAttaqueDefenseState {
    int nbTotalKpa = 5;
    int videoParJour = 6;
    // Gold videos are offered only once the hub has been shown in this run.
    bool isGet30MinPossible = false;
};

} // namespace semailles::frontend
