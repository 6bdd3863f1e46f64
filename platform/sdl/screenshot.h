#pragma once

#include <filesystem>
#include <string>

namespace semailles::platform {
class Engine;
}

namespace semailles::platform::sdl {

// Runs `frames` frames of 1/60 s and writes the 1280 x 720 picture to a PNG file, drawn in
// software: no display is needed. False, with the reason, when it cannot.
bool writeScreenshot(Engine& engine, const std::filesystem::path& pictures, const std::filesystem::path& file,
                     int frames, std::string& error);

} // namespace semailles::platform::sdl
