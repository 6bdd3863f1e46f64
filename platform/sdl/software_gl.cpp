/*
 * Tells whether a renderer's drawing is done by the processor: the SDL backend must be an OpenGL
 * one, and the GL renderer string must contain the name of a known software rasterizer. A failed
 * lookup gives false.
 */
#include "platform/sdl/software_gl.h"

#include <SDL_opengl.h>

#include <string_view>

namespace semailles::platform::sdl {

namespace {

bool isCpuRasterizer(std::string_view glRenderer) {
    for (std::string_view name : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (glRenderer.find(name) != std::string_view::npos) return true;
    return false;
}

} // namespace

bool rasterizesOnTheCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // The prefix match takes in both "opengl" and "opengles2".
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).find("opengl") != 0) return false;
    // The renderer's context is the current one once it is made.
    using GetString = const GLubyte* (*)(GLenum);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
    return name && isCpuRasterizer(reinterpret_cast<const char*>(name));
}

} // namespace semailles::platform::sdl
