#pragma once

#include "platform/sdl/font_finder.h"
#include "platform/sdl/sdl_handles.h"

#include <map>
#include <string>
#include <tuple>

namespace semailles::platform::sdl {

// Draws label texts into white-on-transparent textures (tinted when drawn), in regular and
// bold runs, falling back to the Japanese face for characters the main face lacks, wrapped
// at a width. Textures are kept while they are drawn and dropped once a frame passes without.
enum class LineAlign { Left = 0, Center = 1, Right = 2 };

class LabelPainter {
public:
    explicit LabelPainter(FontFiles files) : files_(std::move(files)) {}

    struct Label {
        SDL_Texture* texture = nullptr; // nullptr for an empty text
        int width = 0, height = 0;
    };
    Label label(SDL_Renderer* renderer, const std::string& text, int pixelSize, int wrapWidth, LineAlign align);
    // The largest size, from pixelSize down to kSmallestFit of it, at which the text wrapped at
    // wrapWidth fits a box of that width and maxHeight; the smallest when none does.
    int fittingSize(const std::string& text, int pixelSize, int wrapWidth, int maxHeight);
    // Whether the text, wrapped at wrapWidth, fits that width and maxHeight at that size.
    bool fits(const std::string& text, int pixelSize, int wrapWidth, int maxHeight);
    static constexpr float kSmallestFit = 0.6f;
    // Drops what was not drawn since the last call.
    void endFrame();

private:
    TTF_Font* font(bool bold, bool japanese, int pixelSize);
    SurfacePtr paint(const std::string& text, int pixelSize, int wrapWidth, LineAlign align);

    struct Entry {
        TexturePtr texture;
        int width = 0, height = 0;
        bool used = true;
    };
    FontFiles files_;
    std::map<std::tuple<bool, bool, int>, FontPtr> fonts_;
    std::map<std::tuple<std::string, int, int, LineAlign>, Entry> labels_;
    struct Fit {
        int size = 0;
        bool used = true;
    };
    std::map<std::tuple<std::string, int, int, int>, Fit> fits_; // (text, size, width, height): the size that fits
};

} // namespace semailles::platform::sdl
