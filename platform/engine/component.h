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
    // The default does nothing, and marks the component so that the engine stops calling it.
    virtual void update() { ownUpdate_ = false; }
    virtual void onDestroy() {}

    // The real-clock moment from which update() has work again if no input comes and nothing
    // else changes meanwhile: engine().realNow() (or earlier) when it must run every frame,
    // kNever when it only reacts to input or to what routines, tweens and other components
    // change. The default: kNever without an update() of its own, else every frame.
    virtual Micros updateDue() const;

    GameObject& gameObject() const { return *object_; }
    Engine& engine() const;
    template <class T> T& state() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);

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
    bool ownUpdate_ = true; // until the default update() says otherwise
};

} // namespace semailles::platform
