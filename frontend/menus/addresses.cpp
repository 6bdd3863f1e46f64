/*
 * Each function returns what a preprocessor macro of the build expands to.
 */
#include "frontend/menus/addresses.h"

namespace semailles::frontend {

const char* privacyPolicyAddress() {
    return SEMAILLES_PRIVACY_URL;
}
const char* tutorialVideoAddress() {
    return SEMAILLES_VIDEO_URL;
}
const char* storePageAddress() {
    return SEMAILLES_STORE_URL;
}

} // namespace semailles::frontend
