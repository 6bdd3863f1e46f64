#pragma once

namespace semailles::frontend {

// Music and effects switches for the whole run (engine.state<AudioFlags>()); both start on.
struct AudioFlags {
    bool isMusiqueEnableS = true;
    bool isEffetEnableS = true;
    // Always equal to isEffetEnableS: the flag the sowing animations test before their sound.
    bool isEffetIsDesabled = true;
};

// The match playlist's place for the whole run (engine.state<PlaylistState>()).
struct PlaylistState {
    int index = 0;          // the next clip to play
    int indexSonEnCours = 0; // the clip playing
    bool estEnPause = false; // paused by the music button
};

} // namespace semailles::frontend
