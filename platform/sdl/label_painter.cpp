/*
 * Turns marked-up text into textures and finds the size at which a text fits its box. Both label()
 * and fits() go through paint(), which cuts the text into pieces of a single face, lays them out
 * in lines and blits them onto one surface. Labels and fitted sizes are cached under all the
 * inputs that shape them, and each use marks the entry. endFrame() drops the unmarked entries, so
 * it belongs after a frame's drawing. Opened fonts stay for the painter's lifetime.
 */
#include "platform/sdl/label_painter.h"

#include "platform/engine/ui/markup.h"

#include <algorithm>
#include <vector>

namespace semailles::platform::sdl {

namespace {

// Reads one UTF-8 character at `i`, advancing it; a broken byte reads as U+FFFD.
Uint32 nextCodepoint(const std::string& s, std::size_t& i) {
    auto byte = static_cast<unsigned char>(s[i]);
    // The top bits of the first byte tell how many bytes follow, with -1 for a byte that cannot
    // start a character. A sequence cut off by the end of the string also reads as broken, so the
    // loop below stays inside it.
    int extra = byte < 0x80 ? 0 : (byte >> 5) == 6 ? 1 : (byte >> 4) == 14 ? 2 : (byte >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0)) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the payload bits of the first byte. For C3 A9, extra is 1, C3 & 1F gives 3,
    // and 3 shifted by six with 29 added gives E9.
    Uint32 cp = extra == 0 ? byte : byte & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

bool isWideScript(Uint32 cp) { return cp >= 0x2E80; } // CJK and kana: a line may break anywhere

// A word placed on a line: its text, its face, and whether a break may follow it.
struct Piece {
    std::string text;
    bool bold = false, japanese = false;
    // Set on a piece without text, which only starts a new line.
    bool newline = false;
};

} // namespace

// Opens each combination of weight, face and size once. A failed open is stored as null too, so it
// is not tried again. When the wanted Japanese file is absent, the main file of the same weight is
// used.
TTF_Font* LabelPainter::font(bool bold, bool japanese, int px) {
    auto key = std::make_tuple(bold, japanese, px);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    const std::filesystem::path* file = bold ? &files_.bold : &files_.regular;
    if (japanese && (bold ? files_.japaneseBold : files_.japanese)) file = &*(bold ? files_.japaneseBold : files_.japanese);
    FontPtr opened(TTF_OpenFont(file->c_str(), px));
    return (fonts_[key] = std::move(opened)).get();
}

// Returns null when the main font does not open or nothing in the text leaves a mark, and callers
// treat that as an empty label.
SurfacePtr LabelPainter::paint(const std::string& text, int px, int wrapWidth, LineAlign align) {
    // Cut the runs into pieces of one face, each a word (or one wide character).
    std::vector<Piece> pieces;
    TTF_Font* main = font(false, false, px);
    if (!main) return nullptr;
    for (const TextRun& run : parseMarkup(text)) {
        Piece piece{{}, run.bold, false, false};
        // Closes the current piece and starts another in the run's weight. Empty pieces are
        // dropped, so calling it twice in a row is harmless.
        auto push = [&] {
            if (!piece.text.empty() || piece.newline) pieces.push_back(piece);
            piece = {{}, run.bold, false, false};
        };
        for (std::size_t i = 0; i < run.text.size();) {
            std::size_t begin = i;
            Uint32 cp = nextCodepoint(run.text, i);
            if (cp == '\n') {
                push();
                piece.newline = true;
                push();
                continue;
            }
            // The regular main face decides for bold runs as well.
            bool japanese = !TTF_GlyphIsProvided32(main, cp) && (files_.japanese.has_value());
            // A piece is rendered with one face, so the pending text must be closed before the
            // flag changes.
            if (japanese != piece.japanese && !piece.text.empty()) push();
            piece.japanese = japanese;
            piece.text.append(run.text, begin, i - begin);
            // The space stays with the word before it, so a line breaks after the space. A wide
            // character ends its piece at once, which lets a line break between any two of them.
            if (cp == ' ' || isWideScript(cp)) push();
        }
        push();
    }

    // Lay the pieces out in lines.
    struct Placed {
        SurfacePtr surface;
        int x, line, ascent;
    };
    std::vector<Placed> placed;
    std::vector<int> lineWidths{0};
    int ascent = TTF_FontAscent(main), descent = -TTF_FontDescent(main);
    for (const Piece& piece : pieces) {
        if (piece.newline) {
            lineWidths.push_back(0);
            continue;
        }
        TTF_Font* face = font(piece.bold, piece.japanese, px);
        if (!face) continue;
        SurfacePtr surface(TTF_RenderUTF8_Blended(face, piece.text.c_str(), SDL_Color{255, 255, 255, 255}));
        if (!surface) continue;
        int w = surface->w;
        // With a width of 100, a piece of 30 after 80 would reach 110 and moves to the next line.
        // A piece on an empty line stays there even if it is too wide, since moving it would not
        // help, and a lone space never opens a wrapped line.
        if (wrapWidth > 0 && lineWidths.back() > 0 && lineWidths.back() + w > wrapWidth && piece.text != " ")
            lineWidths.push_back(0);
        ascent = std::max(ascent, TTF_FontAscent(face));
        descent = std::max(descent, -TTF_FontDescent(face));
        // Copies the glyph's alpha as it is. Blending onto the transparent surface would darken
        // the half-covered edges of the white letters.
        SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
        placed.push_back({std::move(surface), lineWidths.back(), static_cast<int>(lineWidths.size()) - 1,
                          TTF_FontAscent(face)});
        lineWidths.back() += w;
    }
    int width = *std::max_element(lineWidths.begin(), lineWidths.end());
    if (width == 0) return nullptr;
    int lineHeight = ascent + descent;
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, width, lineHeight * static_cast<int>(lineWidths.size()), 32,
                                                  SDL_PIXELFORMAT_ARGB8888));
    if (!out) return nullptr;
    SDL_FillRect(out.get(), nullptr, 0);
    for (Placed& p : placed) {
        // One baseline for every face on the line.
        int shift = (width - lineWidths[static_cast<std::size_t>(p.line)]) * static_cast<int>(align) / 2;
        SDL_Rect at{p.x + shift, p.line * lineHeight + ascent - p.ascent, p.surface->w, p.surface->h};
        SDL_BlitSurface(p.surface.get(), nullptr, out.get(), &at);
    }
    return out;
}

// A text that paints to nothing is cached with a null texture, so it is not painted again each
// frame. The cache keeps ownership, and the returned pointer is good until endFrame() drops the
// entry.
LabelPainter::Label LabelPainter::label(SDL_Renderer* renderer, const std::string& text, int px, int wrapWidth,
                                        LineAlign align) {
    if (text.empty() || px <= 0) return {};
    auto key = std::make_tuple(text, px, wrapWidth, align);
    auto it = labels_.find(key);
    if (it == labels_.end()) {
        Entry entry;
        if (SurfacePtr surface = paint(text, px, wrapWidth, align)) {
            entry.texture.reset(SDL_CreateTextureFromSurface(renderer, surface.get()));
            entry.width = surface->w;
            entry.height = surface->h;
            if (entry.texture) SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        }
        it = labels_.emplace(key, std::move(entry)).first;
    }
    it->second.used = true;
    return {it->second.texture.get(), it->second.width, it->second.height};
}

// Measures by really painting, so the answer agrees with what label() will draw. A text that
// paints to nothing fits, and a wrapWidth of zero or less sets no limit on width.
bool LabelPainter::fits(const std::string& text, int px, int wrapWidth, int maxHeight) {
    SurfacePtr surface = paint(text, px, wrapWidth, LineAlign::Left);
    return !surface || ((wrapWidth <= 0 || surface->w <= wrapWidth) && surface->h <= maxHeight);
}

int LabelPainter::fittingSize(const std::string& text, int px, int wrapWidth, int maxHeight) {
    if (text.empty() || px <= 1 || maxHeight <= 0) return px;
    auto key = std::make_tuple(text, px, wrapWidth, maxHeight);
    auto it = fits_.find(key);
    if (it == fits_.end()) {
        int size = px;
        if (!fits(text, px, wrapWidth, maxHeight)) {
            // The largest size that fits, found by halving between the smallest allowed and the asked.
            int low = std::max(1, static_cast<int>(static_cast<float>(px) * kSmallestFit)), high = px - 1;
            size = low;
            // For 20 asked, the range is 12 to 19. If 15 fits, 17 does not and 16 does, the answer
            // is 16. The search relies on smaller sizes fitting whenever a larger one does, and
            // keeps the lowest size when none fits.
            while (low <= high) {
                const int mid = (low + high) / 2;
                if (fits(text, mid, wrapWidth, maxHeight)) {
                    size = mid;
                    low = mid + 1;
                } else {
                    high = mid - 1;
                }
            }
        }
        it = fits_.emplace(key, Fit{size}).first;
    }
    it->second.used = true;
    return it->second.size;
}

namespace {

// Drops what was not used since the last call, and marks the rest unused for the next.
template <class Map> void dropUnused(Map& map) {
    for (auto it = map.begin(); it != map.end();) {
        if (!it->second.used) {
            it = map.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

} // namespace

// New entries start out marked, so they survive the first call after their creation. A second call
// with no use in between drops them.
void LabelPainter::endFrame() {
    dropUnused(labels_);
    dropUnused(fits_);
}

} // namespace semailles::platform::sdl
