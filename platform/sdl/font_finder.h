#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace semailles::platform::sdl {

// The font files the labels are drawn with, found through fontconfig: a Latin and Cyrillic
// face in two weights, and a face for Japanese, used for what the first lacks.
struct FontFiles {
    std::filesystem::path regular;
    std::filesystem::path bold;
    std::optional<std::filesystem::path> japanese;
    std::optional<std::filesystem::path> japaneseBold;
};

// nullopt when fontconfig knows no font at all.
std::optional<FontFiles> findFonts(std::string& error);

} // namespace semailles::platform::sdl
