#include "platform/sdl/scene_fingerprint.h"

#include "platform/engine/engine.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/text.h"

#include <cstring>
#include <string_view>

namespace semailles::platform::sdl {

namespace {

// FNV-1a over the bytes of what is drawn.
struct Hash {
    std::uint64_t value = 1469598103934665603ull;
    void bytes(const void* data, std::size_t size) {
        auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 1099511628211ull;
    }
    template <class T> void add(const T& v) { bytes(&v, sizeof v); }
    void add(std::string_view s) {
        add(s.size());
        bytes(s.data(), s.size());
    }
};

void addColor(Hash& h, Color c) {
    h.add(c.r), h.add(c.g), h.add(c.b), h.add(c.a);
}

void addObject(Hash& h, const GameObject& object) {
    if (!object.activeSelf()) return;
    const Transform& t = object.transform;
    h.add(t.position.x), h.add(t.position.y), h.add(t.rotation.z), h.add(t.scale.x), h.add(t.scale.y);
    h.add(t.size.x), h.add(t.size.y);
    if (auto* image = object.getComponent<Image>()) {
        h.add(std::string_view(image->sprite));
        addColor(h, image->color);
        h.add(image->fillAmount), h.add(image->fillMethod), h.add(image->enabled());
    }
    if (auto* text = object.getComponent<Text>()) {
        h.add(std::string_view(text->text));
        addColor(h, text->color);
        h.add(text->fontSize), h.add(text->align), h.add(text->enabled());
    }
    if (auto* control = object.getComponent<Selectable>()) h.add(control->interactable);
    if (auto* field = object.getComponent<InputField>()) h.add(std::string_view(field->text));
    h.add(object.children().size());
    for (const auto& child : object.children()) addObject(h, *child);
}

} // namespace

std::uint64_t sceneFingerprint(const Engine& engine) {
    Hash h;
    for (GameObject* root : engine.rootsInDrawOrder()) {
        h.add(root);
        addObject(h, *root);
    }
    h.add(engine.pointer().focusedField());
    return h.value;
}

} // namespace semailles::platform::sdl
