#include "platform/sdl/font_finder.h"

#include <system_error>

namespace semailles::platform::sdl {

// The page ships DejaVu Sans in /fonts (scripts/build-web copies Debian's files there).
std::optional<FontFiles> findFonts(std::string& error) {
    const std::filesystem::path folder = "/fonts";
    FontFiles files{folder / "DejaVuSans.ttf", folder / "DejaVuSans-Bold.ttf", std::nullopt, std::nullopt};
    std::error_code ignored;
    if (!std::filesystem::exists(files.regular, ignored) || !std::filesystem::exists(files.bold, ignored)) {
        error = "the page's fonts are missing from " + folder.string();
        return std::nullopt;
    }
    return files;
}

} // namespace semailles::platform::sdl
