#pragma once

#include "platform/engine/component.h"
#include "platform/engine/transform.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace semailles::platform {

class Scene;

// A node of the scene tree: a name, an active flag, a transform, children and components.
class GameObject {
public:
    GameObject(Engine& engine, Scene& scene, std::string name, GameObject* parent);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return *engine_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    // Deactivating stops the routines of every component below; activating wakes components
    // that have not been awoken yet.
    void setActive(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject& createChild(std::string name);
    GameObject* child(std::string_view name) const;
    GameObject* findDescendant(std::string_view name) const;
    // Moves this object (with its subtree) under another parent of the same scene, last in order.
    void setParent(GameObject& newParent);

    Transform transform;
    int sortOrder = 0; // draw order of root objects: higher is drawn later, on top
    Affine2 worldMatrix() const;
    Vec2 worldPosition() const { return worldMatrix().apply({0, 0}); }
    bool containsWorldPoint(Vec2 point) const;

    template <class T, class... Args> T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        attach(std::move(owned));
        return component;
    }
    template <class T> T* getComponent() const {
        for (const auto& c : components_)
            if (auto* found = dynamic_cast<T*>(c.get())) return found;
        return nullptr;
    }
    template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !active_) return;
        for (const auto& c : components_)
            if (auto* found = dynamic_cast<T*>(c.get())) out.push_back(found);
        for (const auto& child : children_) child->collectInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Destroyed by the engine at the end of the frame, with its subtree.
    void destroy();
    bool destroyRequested() const { return destroyRequested_; }

private:
    friend class Engine;
    friend class Scene;
    // Removes, with their subtrees, the objects whose destruction was requested.
    friend void sweepDestroyed(std::vector<std::unique_ptr<GameObject>>& objects);
    void attach(std::unique_ptr<Component> component);
    void wakeTree();
    void stopTreeRoutines();
    void destroyComponents();
    void setSceneInTree(Scene& scene);

    Engine* engine_;
    Scene* scene_;
    std::string name_;
    GameObject* parent_;
    bool active_ = true;
    bool destroyRequested_ = false;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

void sweepDestroyed(std::vector<std::unique_ptr<GameObject>>& objects);

} // namespace semailles::platform
