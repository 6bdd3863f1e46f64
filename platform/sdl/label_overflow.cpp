/*
 * Walks the scene from its roots, each parent before its children, and measures non-empty labels
 * at the smallest size the painter may shrink them to. Activity is not tested, which is how labels
 * in closed panels get reported too.
 */
#include "platform/sdl/label_overflow.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/text.h"

#include <algorithm>
#include <cmath>

namespace semailles::platform::sdl {

namespace {

void check(const GameObject& object, LabelPainter& labels, std::vector<LabelOverflow>& found) {
    const auto* text = object.getComponent<Text>();
    const Vec2 size = object.transform.size;
    if (text && !text->text.empty() && !object.getComponent<InputField>() && size.x > 0 && size.y > 0) {
        const int px = std::max(1, static_cast<int>(std::lround(text->fontSize)));
        // The same floor that fittingSize() stops at, taken at one pixel per unit: a font size of
        // 24 gives 14.4, measured at 14.
        const int smallest = std::max(1, static_cast<int>(static_cast<float>(px) * LabelPainter::kSmallestFit));
        if (!labels.fits(text->text, smallest, static_cast<int>(size.x), static_cast<int>(std::lround(size.y))))
            found.push_back({object.name(), text->text});
    }
    for (const auto& child : object.children()) check(*child, labels, found);
}

} // namespace

std::vector<LabelOverflow> labelsThatOverflow(const Engine& engine, LabelPainter& labels) {
    std::vector<LabelOverflow> found;
    for (const GameObject* root : engine.rootsInDrawOrder()) check(*root, labels, found);
    return found;
}

} // namespace semailles::platform::sdl
