#pragma once

namespace semailles::frontend {

// Web addresses fixed when the game is built.
const char* privacyPolicyAddress();
const char* tutorialVideoAddress();
const char* storePageAddress();

} // namespace semailles::frontend
