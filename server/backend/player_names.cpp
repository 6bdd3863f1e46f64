/*
 * Reduces a raw name to one stored form and derives a second key from it for comparing looks. The
 * order matters: compatibility forms are folded first, then characters are filtered, the rest is
 * normalised again and trimmed, and the skeleton is taken from that final text. The ICU checker is
 * opened once and reused by each call.
 */
#include "server/backend/player_names.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>

#include <stdexcept>

namespace semailles::backend {
namespace {

// Tabs and line breaks are control characters, so they are removed and not treated as spaces: "a",
// tab, "b" becomes "ab".
bool invisible(UChar32 c) {
    int8_t type = u_charType(c);
    return type == U_CONTROL_CHAR || type == U_FORMAT_CHAR || type == U_UNASSIGNED || type == U_SURROGATE ||
           type == U_PRIVATE_USE_CHAR || u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

} // namespace

PlayerNames::PlayerNames() {
    UErrorCode status = U_ZERO_ERROR;
    checker_ = uspoof_open(&status);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("ICU spoof checker: ") + u_errorName(status));
}

PlayerNames::~PlayerNames() {
    uspoof_close(checker_);
}

std::optional<PlayerName> PlayerNames::normalise(std::string_view raw) const {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
    if (U_FAILURE(status)) return std::nullopt;
    icu::UnicodeString normalised = nfkc->normalize(icu::UnicodeString::fromUTF8(raw), status);
    if (U_FAILURE(status)) return std::nullopt;

    icu::UnicodeString kept;
    for (int32_t i = 0; i < normalised.length(); i = normalised.moveIndex32(i, 1)) {
        UChar32 c = normalised.char32At(i);
        // Tested after NFKC, which turns a full-width plus sign into "+", so that form is refused
        // too.
        if (c == '+') return std::nullopt;
        if (!invisible(c)) kept.append(c);
    }
    // Removing a character can leave a sequence that composes differently: normalise once more.
    kept = nfkc->normalize(kept, status);
    if (U_FAILURE(status)) return std::nullopt;
    int32_t start = 0, end = kept.length();
    while (start < end && u_isUWhiteSpace(kept.char32At(start)))
        start = kept.moveIndex32(start, 1);
    while (end > start && u_isUWhiteSpace(kept.char32At(kept.moveIndex32(end, -1))))
        end = kept.moveIndex32(end, -1);
    if (start == end) return std::nullopt;

    // This is a view into kept, which must stay alive and unchanged while it is used.
    icu::UnicodeString trimmed = kept.tempSubStringBetween(start, end);
    PlayerName name;
    trimmed.toUTF8String(name.text);
    icu::UnicodeString skeleton;
    uspoof_getSkeletonUnicodeString(checker_, 0, trimmed, skeleton, &status);
    if (U_FAILURE(status)) return std::nullopt;
    skeleton.toUTF8String(name.lookalikeKey);
    return name;
}

} // namespace semailles::backend
