/*
 * Joins prefix, looked-up text and suffix into the Text component on the same object; an object
 * without one is left alone.
 */
#include "frontend/lang/keyed_text.h"

#include "frontend/lang/lang.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/text.h"

namespace semailles::frontend {

void KeyedText::apply() {
    if (auto* label = gameObject().getComponent<platform::Text>())
        label->text = prefix + Lang::Get(engine(), key) + suffix;
}

void refreshKeyedTexts(platform::Engine& engine) {
    for (KeyedText* keyed : engine.findComponents<KeyedText>(true))
        keyed->apply();
}

} // namespace semailles::frontend
