#pragma once

#include <SDL.h>

namespace semailles::platform::sdl {

// True when the renderer draws through a GL whose rasterizer runs on the processor (Mesa's
// llvmpipe, softpipe or swrast, as on a virtual display).
bool rasterizesOnTheCpu(SDL_Renderer* renderer);

} // namespace semailles::platform::sdl
