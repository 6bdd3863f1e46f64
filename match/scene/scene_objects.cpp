/*
 * Creates child objects under a given parent and returns references to them, so a caller can go on
 * nesting children or adding components. placer sets the geometry, image and label each put one
 * component on top of it, and bouton combines the two into a touchable picture with an optional
 * caption.
 */
#include "match/scene/scene_objects.h"

#include "platform/engine/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

namespace semailles::match {

using platform::GameObject;

GameObject& placer(GameObject& object, platform::Vec2 at, platform::Vec2 size) {
    object.transform.position = {at.x, at.y, 0};
    object.transform.size = size;
    return object;
}

GameObject& image(GameObject& parent, std::string nom, platform::Vec2 at, platform::Vec2 size, std::string sprite,
                  bool touchable) {
    GameObject& o = placer(parent.createChild(std::move(nom)), at, size);
    o.addComponent<platform::Image>(std::move(sprite)).raycastTarget = touchable;
    return o;
}

GameObject& label(GameObject& parent, std::string nom, platform::Vec2 at, platform::Vec2 size, float fontSize) {
    GameObject& o = placer(parent.createChild(std::move(nom)), at, size);
    o.addComponent<platform::Text>().fontSize = fontSize;
    return o;
}

GameObject& bouton(GameObject& parent, std::string nom, platform::Vec2 at, platform::Vec2 size, std::string sprite,
                   std::string labelName, std::function<void()> onClick) {
    GameObject& o = image(parent, std::move(nom), at, size, std::move(sprite), true);
    o.addComponent<platform::Button>().onClickHandlers.addListener(std::move(onClick));
    // The caption sits at offset zero with the button's own size, so it covers the same rectangle.
    // An empty name adds no child.
    if (!labelName.empty()) label(o, std::move(labelName), {0, 0}, size, 26);
    return o;
}

} // namespace semailles::match
