#pragma once

#include "platform/engine/input.h"
#include "platform/engine/pointer_dispatch.h"
#include "platform/engine/process_state.h"
#include "platform/engine/routine_scheduler.h"
#include "platform/engine/scene.h"
#include "platform/engine/services.h"
#include "platform/engine/tween.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace semailles::platform {

// What the frames ahead hold if no input comes, for a loop to know how long nothing happens.
struct Agenda {
    bool animating = false; // a tween runs: every frame changes something
    // Something looks every frame: a routine waiting on a frame or a condition, a component
    // that updates every frame or is still to start, a scene loading, input or an HTTP answer
    // waiting.
    bool polling = false;
    Micros nextDue = kNever;   // real-clock moment of the first timed wait or component's work
    Micros scaledDue = kNever; // the first wait on the scaled clock, on that clock

    // No frame does anything before nextDue.
    bool quiet() const { return !animating && !polling; }
};

// The scene tree, its clocks and its per-frame calls. One engine per process (or per test).
class Engine {
public:
    explicit Engine(Services services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    SettingsStore& settings() const { return *services_.settings; }
    PrivateFiles& files() const { return *services_.files; }
    Clock& clock() const { return *services_.clock; }
    Random& random() const { return *services_.random; }
    HttpClient& http() const { return *services_.http; }
    Log& log() const { return *services_.log; }
    AudioService& audio() const { return *services_.audio; }
    Rooms& rooms() const { return *services_.rooms; }
    GamesService& games() const { return *services_.games; }
    template <class T> T& state() { return state_.get<T>(); }
    // A part the wiring makes (see MadeByTheWiring); state<T>() of it before this throws.
    template <class T> T& provide() { return state_.provide<T>(); }

    SceneRegistry& registry() { return registry_; }
    const SceneRegistry& registry() const { return registry_; }
    // Starts building a scene in the background. An unknown name logs an error and never loads.
    std::shared_ptr<SceneLoad> loadSceneAsync(const std::string& name);
    Scene& activeScene() { return *active_; }
    const Scene& activeScene() const { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    // A root object of the active scene.
    GameObject& createObject(std::string name);
    // Creates a root object named after the template + "(Clone)" and lets the template fill it.
    GameObject* instantiate(const std::string& templateName);
    // Keeps a root object (and its subtree) across scene loads.
    void dontDestroyOnLoad(GameObject& root);

    // The first active object with this name in the loaded scenes.
    GameObject* find(std::string_view name) const;
    GameObject* findIncludingInactive(std::string_view name) const;
    template <class T> std::vector<T*> findComponents(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const Scene* scene : {active_.get(), persistent_.get()})
            for (const auto& root : scene->roots()) root->collectInChildren(found, includeInactive);
        return found;
    }
    // Active roots of the loaded scenes in draw order (by sort order, then the active scene first).
    std::vector<GameObject*> rootsInDrawOrder() const;

    // One frame of `realDelta` of real time.
    void frame(Micros realDelta);
    std::uint64_t frameCount() const { return frame_; }
    Micros realNow() const { return realNow_; }
    Micros scaledNow() const { return scaledNow_; }
    float deltaTime() const { return static_cast<float>(toSeconds(scaledDelta_)); }
    float unscaledDeltaTime() const { return static_cast<float>(toSeconds(realDelta_)); }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // Real time still to run before the next timed wait is due, when one is waiting.
    std::optional<Micros> realTimeToNextWait() const;

    Agenda agenda() const;
    // The real-clock moment of the next frame that has work if no input comes: realNow() when
    // that is the next frame, kNever when nothing waits at all.
    Micros nextDueTime() const;
    // Moves the clocks over the frames of `step` (the last one cut at `until`, each one cut at
    // the next timed wait as the frames of a loop landing on every wait are) in which nothing
    // would happen, counting them as frames, and stops before the first one that has work.
    // Returns how many it skipped; none unless the agenda is quiet.
    std::uint64_t skipQuietFrames(Micros step, Micros until);

    RoutineScheduler& routines() { return routines_; }
    TweenManager& tweens() { return tweens_; }
    Input& input() { return input_; }
    const PointerDispatch& pointer() const { return pointer_; }

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Engine internals used by objects.
    void wake(Component& component);
    // Components were added, woken, enabled, moved or destroyed: the list of those to run is stale.
    void treeChanged() { runningStale_ = true; }
    void objectDestroyed(GameObject& object);

private:
    void progressLoad();
    void activateLoadedScene();
    void startAndUpdate();
    static void collectRunning(GameObject& object, std::vector<Component*>& out);
    void addComponentsDue(const GameObject& object, Agenda& agenda) const;
    Micros scaledDeltaFor(Micros realDelta) const;
    std::optional<Micros> realTimeToWaits(std::optional<Micros> realDeadline,
                                          std::optional<Micros> scaledDeadline) const;
    void destroyRequested();

    Services services_;
    ProcessState state_;
    SceneRegistry registry_;
    RoutineScheduler routines_;
    TweenManager tweens_;
    Input input_;
    PointerDispatch pointer_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> staged_;
    std::shared_ptr<SceneLoad> load_;
    std::vector<Component*> running_; // kept while no component is added, moved or removed
    bool runningStale_ = true;
    std::uint64_t frame_ = 0;
    Micros realNow_ = 0, scaledNow_ = 0, realDelta_ = 0, scaledDelta_ = 0;
    float timeScale_ = 1;
    bool quitRequested_ = false;
};

template <class T> T& Component::state() const { return engine().state<T>(); }

} // namespace semailles::platform
