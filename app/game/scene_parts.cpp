/*
 * Creates child objects for screens, each built on the simpler one: a button is a picture with a
 * label as its child and a click handler. The returned references are to objects created under the
 * given parent.
 */
#include "app/game/scene_parts.h"

#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"

namespace semailles::app {

using namespace platform;

GameObject& label(GameObject& parent, const std::string& name, const std::string& text, Vec3 at, float fontSize,
                  Vec2 size) {
    auto& object = parent.createChild(name);
    object.transform.position = at;
    // A height of zero or less means one derived from the font: size 40 gives a box 60 high.
    object.transform.size = {size.x, size.y > 0 ? size.y : fontSize * 1.5f};
    object.addComponent<Text>(text).fontSize = fontSize;
    return object;
}

GameObject& picture(GameObject& parent, const std::string& name, const std::string& sprite, Vec3 at, Vec2 size) {
    auto& object = parent.createChild(name);
    object.transform.position = at;
    object.transform.size = size;
    object.addComponent<Image>(sprite);
    return object;
}

GameObject& button(GameObject& parent, const std::string& name, const std::string& caption, Vec3 at, Vec2 size,
                   std::function<void()> onClick) {
    auto& object = picture(parent, name, "ui/button", at, size);
    // The caption's font follows the button's height: a button 100 high gets size 42.
    auto& text = label(object, name + "Text", caption, {0, 0, 0}, size.y * 0.42f, size);
    text.getComponent<Text>()->color = {0.23f, 0.13f, 0.06f, 1};
    object.addComponent<Button>().onClickHandlers.addListener(std::move(onClick));
    return object;
}

} // namespace semailles::app
