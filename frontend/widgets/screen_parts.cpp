/*
 * Builds screen objects from a few small pieces. A label or a picture is a child object with one
 * component, a button is a picture with a label inside, and the keyed versions make the text empty
 * and then add a KeyedText to it. The builders return the object they made, so that callers can go
 * on adjusting it.
 */
#include "frontend/widgets/screen_parts.h"

#include "platform/engine/scene.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"

namespace semailles::frontend {

using namespace platform;

GameObject& label(GameObject& parent, const std::string& name, const std::string& text, Vec3 at,
                  float fontSize, Vec2 size) {
    auto& object = parent.createChild(name);
    object.transform.position = at;
    // A height of 0 or less is taken from the font: a font size of 40 gives a height of 60.
    object.transform.size = {size.x, size.y > 0 ? size.y : fontSize * 1.5f};
    object.addComponent<Text>(text).fontSize = fontSize;
    return object;
}

GameObject& picture(GameObject& parent, const std::string& name, const std::string& sprite, Vec3 at,
                    Vec2 size) {
    auto& object = parent.createChild(name);
    object.transform.position = at;
    object.transform.size = size;
    object.addComponent<Image>(sprite);
    return object;
}

GameObject& button(GameObject& parent, const std::string& name, const std::string& caption, Vec3 at,
                   Vec2 size, std::function<void()> onClick) {
    auto& object = picture(parent, name, "ui/button", at, size);
    // The font is 0.42 of the button's height, so a button 100 high gets a size of 42.
    auto& text = label(object, name + "Text", caption, {0, 0, 0}, size.y * 0.42f, size);
    text.getComponent<Text>()->color = {0.23f, 0.13f, 0.06f, 1};
    object.addComponent<Button>().onClickHandlers.addListener(std::move(onClick));
    return object;
}

} // namespace semailles::frontend

#include "frontend/lang/keyed_text.h"
#include "platform/engine/engine.h"

namespace semailles::frontend {

using namespace platform;

GameObject& keyedLabel(GameObject& parent, const std::string& name, const std::string& key, Vec3 at,
                       float fontSize, Vec2 size, Color color) {
    auto& object = label(parent, name, "", at, fontSize, size);
    object.getComponent<Text>()->color = color;
    object.addComponent<KeyedText>(key);
    return object;
}

GameObject& keyedButton(GameObject& parent, const std::string& name, const std::string& key, Vec3 at,
                        Vec2 size, std::function<void()> onClick) {
    auto& object = button(parent, name, "", at, size, std::move(onClick));
    // This looks up the caption by the name button() gave it, so the two suffixes must stay the
    // same.
    object.child(name + "Text")->addComponent<KeyedText>(key);
    return object;
}

GameObject& screenRoot(Scene& scene, const std::string& name, const std::string& sprite) {
    auto& root = scene.createObject(name);
    // Half of 1280 by 720, so that the root covers the whole area from its centre.
    root.transform.position = {640, 360, 0};
    root.transform.size = {1280, 720};
    root.addComponent<Image>(sprite);
    return root;
}

GameObject& modalPanel(GameObject& parent, const std::string& name, Vec2 size) {
    auto& cover = parent.createChild(name);
    cover.transform.size = {1280, 720};
    cover.addComponent<Image>().color = {0, 0, 0, 0.55f};
    picture(cover, name + "Fond", "ui/panel", {0, 0, 0}, size);
    cover.setActive(false);
    // The cover is returned, not the panel, as it is the object to activate.
    return cover;
}

GameObject& sceneButton(GameObject& parent, const std::string& name, const std::string& key, Vec3 at,
                        Vec2 size, const std::string& scene, std::function<void()> onClick) {
    auto& object = keyedButton(parent, name, key, at, size, std::move(onClick));
    // The registry is asked once, when the button is made; a scene registered later doesn't unlock
    // it.
    if (!parent.engine().registry().find(scene)) markUnavailable(object);
    return object;
}

void markUnavailable(GameObject& button) {
    button.getComponent<Button>()->interactable = false;
    // Near the right edge: on a button 300 wide the padlock is centred at 122 and spans 105 to
    // 139, leaving 11 before the edge at 150.
    auto& lock = picture(button, button.name() + "Verrou", "ui/verrou",
                         {button.transform.size.x / 2 - 28, 0, 0}, {34, 34});
    lock.getComponent<Image>()->raycastTarget = false;
}

} // namespace semailles::frontend
