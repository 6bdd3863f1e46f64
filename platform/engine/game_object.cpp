/*
 * Implements the object tree: ownership of children and components, activation, lookup, hit
 * testing and destruction. Waking needs a live scene and an active chain of ancestors, so
 * attaching, activating and reparenting each check for it and wake what has become eligible.
 * Destruction has two stages: destroy() only marks the object, and a later sweep unlinks it and
 * notifies its components. Structural changes tell the engine that its run list is stale.
 */
#include "platform/engine/game_object.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

#include <algorithm>
#include <cmath>

namespace semailles::platform {

GameObject::GameObject(Engine& engine, Scene& scene, std::string name, GameObject* parent)
    : engine_(&engine), scene_(&scene), name_(std::move(name)), parent_(parent) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    engine_->treeChanged();
    // Waking does nothing while an ancestor is inactive, and components already awoken are not
    // awoken again. Routines stopped on deactivation do not resume when the object is activated.
    if (active)
        wakeTree();
    else
        stopTreeRoutines();
}

GameObject& GameObject::createChild(std::string name) {
    children_.push_back(std::make_unique<GameObject>(*engine_, *scene_, std::move(name), this));
    return *children_.back();
}

GameObject* GameObject::child(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// Depth first: one child's whole subtree is searched before its next sibling, so a deep match can
// win over a later direct child.
GameObject* GameObject::findDescendant(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (auto* found = c->findDescendant(name)) return found;
    }
    return nullptr;
}

void GameObject::setParent(GameObject& newParent) {
    for (const GameObject* o = &newParent; o; o = o->parent_)
        if (o == this) return; // would own itself
    // Holds ownership while the object is between lists; erasing its old slot without this would
    // delete it.
    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
    } else {
        self = scene_->release(*this);
    }
    parent_ = &newParent;
    setSceneInTree(*newParent.scene_);
    newParent.children_.push_back(std::move(self));
    engine_->treeChanged();
    // The move may have brought the subtree from an inactive parent or a scene not yet live into a
    // running one.
    wakeTree();
}

void GameObject::setSceneInTree(Scene& scene) {
    scene_ = &scene;
    for (auto& c : children_) c->setSceneInTree(scene);
}

Affine2 GameObject::worldMatrix() const {
    Affine2 m = transform.localMatrix();
    return parent_ ? m.then(parent_->worldMatrix()) : m;
}

bool GameObject::containsWorldPoint(Vec2 point) const {
    if (transform.size.x <= 0 || transform.size.y <= 0) return false;
    Affine2 m = worldMatrix();
    if (!m.invertible()) return false;
    // Testing in local space makes rotation and scale count. The box is centred on the origin: a
    // size of 100 by 40 accepts x from -50 to 50 and y from -20 to 20, edges included.
    Vec2 local = m.inverse().apply(point);
    return std::abs(local.x) <= transform.size.x / 2 && std::abs(local.y) <= transform.size.y / 2;
}

void GameObject::attach(std::unique_ptr<Component> component) {
    // Must precede waking, since awake() may reach the engine through the object.
    component->object_ = this;
    components_.push_back(std::move(component));
    engine_->treeChanged();
    Component& added = *components_.back();
    if (scene_->live() && activeInHierarchy()) engine_->wake(added);
}

void GameObject::wakeTree() {
    if (!scene_->live() || !activeInHierarchy()) return;
    // Index loops: awake may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) engine_->wake(*components_[i]);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->wakeTree();
}

void GameObject::stopTreeRoutines() {
    for (auto& c : components_) c->stopAllRoutines();
    for (auto& c : children_) c->stopTreeRoutines();
}

void GameObject::destroy() {
    // The object stays usable for now; the flag on the scene records that a sweep is needed.
    destroyRequested_ = true;
    scene_->destroyPending_ = true;
}

void GameObject::destroyComponents() {
    // Children are torn down before their parent, so a parent's onDestroy() runs after theirs.
    // Components that never awoke get no onDestroy().
    for (auto& c : children_) c->destroyComponents();
    for (auto& c : components_) {
        c->stopAllRoutines();
        if (c->awoken_) c->onDestroy();
    }
    engine_->objectDestroyed(*this);
    engine_->treeChanged();
}

void sweepDestroyed(std::vector<std::unique_ptr<GameObject>>& objects) {
    for (std::size_t i = 0; i < objects.size();) {
        if (objects[i]->destroyRequested_) {
            // Unlinked before its callbacks run, so tree lookups no longer find it, while `doomed`
            // keeps it alive until they finish. The index stays put because the next object has
            // moved into this slot.
            auto doomed = std::move(objects[i]);
            objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
            doomed->destroyComponents();
        } else {
            // Only survivors are searched further; a doomed object takes its whole subtree with
            // it.
            sweepDestroyed(objects[i++]->children_);
        }
    }
}

} // namespace semailles::platform
