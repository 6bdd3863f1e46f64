#pragma once

#include "platform/audio/synth/pcm.h"

namespace semailles::platform::synth {

Pcm seedKnock();      // a seed landing in a hole
Pcm buttonClick();
Pcm holeChime();      // a hole or hint appearing
Pcm rewardBurst();    // gold and match-end bursts
Pcm clockTicks();     // one tick-tock second of a timed match
Pcm refusedBuzz();    // a hole that cannot be played
Pcm cardSwish();
Pcm lightningCrack();
Pcm bombBoom();
Pcm arrowHit();       // an arrow flying in and striking wood

} // namespace semailles::platform::synth
