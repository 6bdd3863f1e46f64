#pragma once

#include "platform/engine/routine_scheduler.h"

namespace semailles::platform {

class Engine;
class GameObject;

// Behaviour attached to an object. The engine calls awake when the object first becomes live and
// active, start once before its first update, update every frame while it is enabled and its
// object active, and onDestroy when the object is destroyed. Routines it starts die with it.
class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onDestroy() {}

    GameObject& gameObject() const { return *object_; }
    Engine& engine() const;
    template <class T> T& state() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }

    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

private:
    friend class GameObject;
    friend class Engine;
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
};

} // namespace semailles::platform
