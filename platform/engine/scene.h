#pragma once

#include "platform/engine/game_object.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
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

// A part added to a scene whose builder is not registered, or a scene that lacks a part it must host: a
// wiring fault, named at start rather than left as a quiet absence.
class MissingScenePart : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Scenes and object templates, registered by name. A scene's builder may have parts added by other layers
// (the match's music, the networked match, the hub's attack points...); each part is named, so that the
// wiring can say which part is missing where.
class SceneRegistry {
public:
    // A new builder for the scene: it hosts none of the parts added to the one it replaces.
    void add(std::string name, SceneBuilder build) {
        parts_.erase(name);
        scenes_[std::move(name)] = std::move(build);
    }
    // The registered scene `name` builds `part` after its own objects. Throws MissingScenePart, naming both,
    // when the scene is not registered yet.
    void addPart(const std::string& name, const std::string& part, std::function<void(Scene&)> build) {
        auto it = scenes_.find(name);
        if (it == scenes_.end())
            throw MissingScenePart("cannot add the " + part + " to the scene \"" + name +
                                   "\": it is not registered yet");
        it->second = [base = std::move(it->second), build = std::move(build)](Scene& scene) {
            base(scene);
            build(scene);
        };
        parts_[name].push_back(part);
    }
    bool hasPart(const std::string& name, std::string_view part) const {
        auto it = parts_.find(name);
        return it != parts_.end() && std::find(it->second.begin(), it->second.end(), part) != it->second.end();
    }
    // Throws MissingScenePart, naming both, unless the scene is registered with that part.
    void requirePart(const std::string& name, const std::string& part) const {
        if (!find(name)) throw MissingScenePart("the scene \"" + name + "\" is not registered (it hosts the " + part + ")");
        if (!hasPart(name, part)) throw MissingScenePart("the scene \"" + name + "\" lacks the " + part);
    }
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
    std::map<std::string, std::vector<std::string>, std::less<>> parts_;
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
