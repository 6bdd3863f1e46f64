#pragma once

#include "frontend/lang/keyed_text.h"

namespace semailles::frontend {

// Points a keyed label at another key and shows its text now; nothing when there is no label.
inline void showKey(KeyedText* label, const char* key) {
    if (!label) return;
    label->key = key;
    label->apply();
}

} // namespace semailles::frontend
