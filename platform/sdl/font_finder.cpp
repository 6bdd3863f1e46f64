/*
 * Asks fontconfig for a regular, a bold and two Japanese font files, falling back where one is
 * missing; only the lack of a regular font is an error.
 */
#include "platform/sdl/font_finder.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace semailles::platform::sdl {

namespace {

// fontconfig's objects need its own destroy calls; these deleters make them on each early return
// too.
struct ConfigDeleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// The best file for a fontconfig pattern ("DejaVu Sans:bold", ":lang=ja"), when it covers
// the language asked for.
std::optional<std::filesystem::path> match(FcConfig* config, const char* query, const char* mustCover) {
    Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>(query)));
    if (!pattern) return std::nullopt;
    // Both substitutions must come before the match: they apply the configuration's rules and fill
    // in what the query left out.
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern found(FcFontMatch(config, pattern.get(), &result));
    if (!found || result != FcResultMatch) return std::nullopt;
    // fontconfig answers with the nearest font it has, even of another family, so the language is
    // checked on the result. Without a Japanese font installed, the Japanese query may find a
    // Latin one, which is refused here.
    if (mustCover) {
        FcLangSet* langs = nullptr;
        if (FcPatternGetLangSet(found.get(), FC_LANG, 0, &langs) != FcResultMatch ||
            FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(mustCover)) == FcLangDifferentLang)
            return std::nullopt;
    }
    FcChar8* file = nullptr;
    if (FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
    // The string belongs to `found`, so it is copied into a path before the pattern is freed.
    return std::filesystem::path(reinterpret_cast<const char*>(file));
}

} // namespace

std::optional<FontFiles> findFonts(std::string& error) {
    std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
    if (!config) {
        error = "fontconfig could not be loaded";
        return std::nullopt;
    }
    auto regular = match(config.get(), "DejaVu Sans:style=Book", "ru");
    // The last resort takes whatever font is found, without a language test.
    if (!regular) regular = match(config.get(), "sans-serif", nullptr);
    if (!regular) {
        error = "no font found through fontconfig (install fonts-dejavu-core)";
        return std::nullopt;
    }
    auto bold = match(config.get(), "DejaVu Sans:bold", "ru");
    FontFiles files{*regular, bold ? *bold : *regular, match(config.get(), "Noto Sans CJK JP:lang=ja", "ja"),
                    match(config.get(), "Noto Sans CJK JP:lang=ja:bold", "ja")};
    // Both Japanese files may remain empty, and the search still succeeds.
    if (!files.japaneseBold) files.japaneseBold = files.japanese;
    return files;
}

} // namespace semailles::platform::sdl
