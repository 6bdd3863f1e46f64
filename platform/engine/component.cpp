/*
 * Links a component to its object's engine, passing on enabled changes and tying its routines to
 * itself as their owner.
 */
#include "platform/engine/component.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace semailles::platform {

Engine& Component::engine() const { return object_->engine(); }

void Component::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // Before attachment there is no object, hence no engine to tell.
    if (object_) engine().treeChanged();
}

Micros Component::updateDue() const {
    return ownUpdate_ ? engine().realNow() : kNever;
}

RoutineId Component::startRoutine(Routine routine) {
    // Deactivating an object stops its routines, so an inactive one may not start new ones; the
    // caller gets an empty id.
    if (!object_->activeInHierarchy()) {
        engine().log().warning("routine not started: object '" + object_->name() + "' is inactive");
        return {};
    }
    return engine().routines().start(std::move(routine), this);
}

void Component::stopRoutine(RoutineId id) { engine().routines().stop(id); }

void Component::stopAllRoutines() { engine().routines().stopOwnedBy(this); }

} // namespace semailles::platform
