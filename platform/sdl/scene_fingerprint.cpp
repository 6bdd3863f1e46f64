/*
 * Hashes the active part of the scene tree in draw order, together with the focused field, into
 * one number. A front end can compare the values of two frames instead of the frames themselves.
 * Inactive objects are skipped with their children, so changes inside a hidden panel do not count.
 */
#include "platform/sdl/scene_fingerprint.h"

#include "platform/sdl/look_hash.h"

#include "platform/engine/engine.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/text.h"

#include <cstring>
#include <string_view>

namespace semailles::platform::sdl {

namespace {

void addObject(LookHash& h, const GameObject& object) {
    if (!object.activeSelf()) return;
    const Transform& t = object.transform;
    h.add(t.position.x), h.add(t.position.y), h.add(t.rotation.z), h.add(t.scale.x), h.add(t.scale.y);
    h.add(t.size.x), h.add(t.size.y);
    if (auto* image = object.getComponent<Image>()) {
        // The cast selects the overload that hashes the length and the characters. A string object
        // passed directly would go to the template, which hashes the object's own bytes.
        h.add(std::string_view(image->sprite));
        h.add(image->color);
        h.add(image->fillAmount), h.add(image->fillMethod), h.add(image->enabled());
    }
    if (auto* text = object.getComponent<Text>()) {
        h.add(std::string_view(text->text));
        h.add(text->color);
        h.add(text->fontSize), h.add(text->align), h.add(text->enabled());
    }
    if (auto* control = object.getComponent<Selectable>()) h.add(control->interactable);
    if (auto* field = object.getComponent<InputField>()) h.add(std::string_view(field->text));
    // The count separates a child from a following sibling, which would otherwise feed the same
    // bytes.
    h.add(object.children().size());
    for (const auto& child : object.children()) addObject(h, *child);
}

} // namespace

std::uint64_t sceneFingerprint(const Engine& engine) {
    LookHash h;
    for (GameObject* root : engine.rootsInDrawOrder()) {
        h.add(root);
        addObject(h, *root);
    }
    h.add(engine.pointer().focusedField());
    return h.value;
}

} // namespace semailles::platform::sdl
