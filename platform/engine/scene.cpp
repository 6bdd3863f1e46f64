/*
 * Owns a scene's root objects and handles their creation, lookup, transfer and removal. release
 * and adopt pass ownership of a root between holders and notify the engine that the tree changed.
 * Destruction either empties the scene at once or sweeps the requested objects when a pending flag
 * is set.
 */
#include "platform/engine/scene.h"

#include "platform/engine/engine.h"

#include <algorithm>

namespace semailles::platform {

Scene::~Scene() = default;

GameObject& Scene::createObject(std::string name) {
    roots_.push_back(std::make_unique<GameObject>(engine_, *this, std::move(name), nullptr));
    return *roots_.back();
}

namespace {
// Depth first, parent before children; without includeInactive, an inactive object hides its
// active descendants too.
GameObject* findIn(const GameObject& object, std::string_view name, bool includeInactive) {
    if (!includeInactive && !object.activeSelf()) return nullptr;
    if (object.name() == name) return const_cast<GameObject*>(&object);
    for (const auto& c : object.children())
        if (auto* found = findIn(*c, name, includeInactive)) return found;
    return nullptr;
}
} // namespace

GameObject* Scene::find(std::string_view name, bool includeInactive) const {
    for (const auto& root : roots_)
        if (auto* found = findIn(*root, name, includeInactive)) return found;
    return nullptr;
}

std::unique_ptr<GameObject> Scene::release(GameObject& root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
    if (it == roots_.end()) return nullptr;
    // Ownership is taken out before the erase, which would otherwise delete the object.
    auto owned = std::move(*it);
    roots_.erase(it);
    engine_.treeChanged();
    return owned;
}

void Scene::adopt(std::unique_ptr<GameObject> root) {
    root->setSceneInTree(*this);
    roots_.push_back(std::move(root));
    engine_.treeChanged();
}

void Scene::destroyAll() {
    // The roots leave the scene first, so code run by destroyComponents finds it empty. The
    // objects stay alive until every root has been handled.
    auto doomed = std::move(roots_);
    roots_.clear();
    for (auto& root : doomed) root->destroyComponents();
}

void Scene::sweepDestroyed() {
    if (!destroyPending_) return;
    // Reset before the sweep, so a flag raised during it survives for the next call.
    destroyPending_ = false;
    platform::sweepDestroyed(roots_);
}

} // namespace semailles::platform
