#pragma once

#include "platform/engine/game_object.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace semailles::platform {

// The root objects of one loaded scene. Components of a scene that is not live (still loading)
// are not awoken until it becomes live.
class Scene {
public:
    Scene(Engine& engine, std::string name, bool live) : engine_(engine), name_(std::move(name)), live_(live) {}
    ~Scene();

    const std::string& name() const { return name_; }
    bool live() const { return live_; }
    GameObject& createObject(std::string name);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    GameObject* find(std::string_view name, bool includeInactive) const;

private:
    friend class Engine;
    friend class GameObject;
    std::unique_ptr<GameObject> release(GameObject& root);
    void adopt(std::unique_ptr<GameObject> root);
    void destroyAll();
    void sweepDestroyed();

    Engine& engine_;
    std::string name_;
    bool live_;
    bool destroyPending_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

using SceneBuilder = std::function<void(Scene&)>;
using TemplateBuilder = std::function<void(GameObject&)>;

// Scenes and object templates, registered by name.
class SceneRegistry {
public:
    void add(std::string name, SceneBuilder build) { scenes_[std::move(name)] = std::move(build); }
    const SceneBuilder* find(const std::string& name) const {
        auto it = scenes_.find(name);
        return it == scenes_.end() ? nullptr : &it->second;
    }
    void addTemplate(std::string name, TemplateBuilder build) { templates_[std::move(name)] = std::move(build); }
    const TemplateBuilder* findTemplate(const std::string& name) const {
        auto it = templates_.find(name);
        return it == templates_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, SceneBuilder> scenes_;
    std::map<std::string, TemplateBuilder> templates_;
};

// A scene load in progress. Progress stays below 0.9 until the scene is built, then stays at 0.9
// until activation is allowed; the scene replaces the current one on the next frame.
struct SceneLoad {
    std::string name;
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
};

} // namespace semailles::platform
