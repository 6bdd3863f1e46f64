/*
 * Drives the scene tree frame by frame: frame() moves the real and scaled clocks, polls the
 * services and a pending scene load, dispatches input, then runs components, routines, tweens and
 * the removal of destroyed objects. Objects live in an active and a persistent scene, while a
 * third can be staged until it replaces the active one. agenda() works out whether the coming
 * frames have work, and skipQuietFrames() relies on it to move the clocks without running them.
 * Tree changes mark the cached list of running components stale for a later rebuild.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace semailles::platform {

// tweens_ takes its random source out of services_, so services_ must stay declared before it.
Engine::Engine(Services services)
    : services_(std::move(services)), tweens_(*services_.random),
      active_(std::make_unique<Scene>(*this, "", true)),
      persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad", true)) {}

Engine::~Engine() {
    // Teardown calls back into tweens, pointer and routines, so the objects go while those members
    // still exist.
    active_->destroyAll();
    persistent_->destroyAll();
    if (staged_) staged_->destroyAll();
    routines_.collect();
}

std::shared_ptr<SceneLoad> Engine::loadSceneAsync(const std::string& name) {
    // A new request replaces one not yet activated: its staged scene is torn down and its handle
    // never becomes done.
    if (staged_) staged_->destroyAll();
    staged_.reset();
    load_ = std::make_shared<SceneLoad>();
    load_->name = name;
    if (!registry_.find(name)) log().error("scene '" + name + "' does not exist");
    return load_;
}

GameObject& Engine::createObject(std::string name) { return active_->createObject(std::move(name)); }

GameObject* Engine::instantiate(const std::string& templateName) {
    const TemplateBuilder* build = registry_.findTemplate(templateName);
    if (!build) {
        log().error("template '" + templateName + "' does not exist");
        return nullptr;
    }
    GameObject& root = createObject(templateName + "(Clone)");
    (*build)(root);
    return &root;
}

void Engine::dontDestroyOnLoad(GameObject& root) {
    // Only roots can move; a child, or a root that is already persistent, is left where it is.
    if (root.parent() || &root.scene() == persistent_.get()) return;
    if (auto owned = root.scene().release(root)) persistent_->adopt(std::move(owned));
}

GameObject* Engine::find(std::string_view name) const {
    if (auto* found = active_->find(name, false)) return found;
    return persistent_->find(name, false);
}

GameObject* Engine::findIncludingInactive(std::string_view name) const {
    if (auto* found = active_->find(name, true)) return found;
    return persistent_->find(name, true);
}

std::vector<GameObject*> Engine::rootsInDrawOrder() const {
    std::vector<GameObject*> roots;
    for (const Scene* scene : {active_.get(), persistent_.get()})
        for (const auto& root : scene->roots())
            if (root->activeSelf()) roots.push_back(root.get());
    std::stable_sort(roots.begin(), roots.end(),
                     [](const GameObject* a, const GameObject* b) { return a->sortOrder < b->sortOrder; });
    return roots;
}

void Engine::wake(Component& component) {
    if (component.awoken_) return;
    // Set before awake() runs, so that a wake reaching this component again from inside it does
    // nothing. The run list goes stale because it takes only awoken components.
    component.awoken_ = true;
    treeChanged();
    component.awake();
}

void Engine::objectDestroyed(GameObject& object) {
    tweens_.killTarget(object);
    pointer_.forget(object);
}

void Engine::frame(Micros realDelta) {
    ++frame_;
    // A negative delta counts as zero, so the real clock never runs backwards.
    realDelta_ = std::max<Micros>(0, realDelta);
    scaledDelta_ = scaledDeltaFor(realDelta_);
    realNow_ += realDelta_;
    scaledNow_ += scaledDelta_;
    // The clocks are set before anything runs, so everything in this frame sees the same time.
    routines_.setClocks(scaledNow_, realNow_, frame_);

    services_.http->poll();
    services_.rooms->poll();
    services_.games->poll();
    // Comes before input, so touches of this frame already meet a newly activated scene.
    progressLoad();
    input_.beginFrame();
    for (const Touch& touch : input_.touches()) pointer_.handle(*this, touch);
    pointer_.handleKeys(*this, input_);
    startAndUpdate();
    routines_.tick();
    tweens_.tick(scaledDelta_);
    // Objects marked during the frame stay valid until here. Routines are collected afterwards
    // because destroying components stops theirs.
    destroyRequested();
    routines_.collect();
}

void Engine::progressLoad() {
    if (!load_ || load_->isDone) return;
    if (!staged_) {
        const SceneBuilder* build = registry_.find(load_->name);
        if (!build) return; // stays at 0: the loading screen stays up
        // Built as not live, so components attached by the builder are not woken until activation.
        staged_ = std::make_unique<Scene>(*this, load_->name, false);
        (*build)(*staged_);
        load_->progress = 0.9f;
    }
    // Building and activation can share a frame; a caller that withholds permission keeps the
    // finished scene waiting at 0.9.
    if (load_->allowSceneActivation) activateLoadedScene();
}

void Engine::activateLoadedScene() {
    active_->destroyAll();
    active_ = std::move(staged_);
    active_->live_ = true;
    // Moved out before anything wakes, so that an awake() which requests another scene sets a
    // fresh load_ that stays in place.
    auto load = std::move(load_);
    load->progress = 1.0f;
    load->isDone = true;
    // A copy: a root that keeps itself across loads leaves this list while it wakes.
    std::vector<GameObject*> roots;
    for (const auto& root : active_->roots_) roots.push_back(root.get());
    for (GameObject* root : roots) root->wakeTree();
}

// Walks parents before children and skips an inactive object's whole subtree.
void Engine::collectRunning(GameObject& object, std::vector<Component*>& out) {
    if (!object.activeSelf()) return;
    // Only those with something to do: a start still to make or an update of their own.
    for (const auto& c : object.components())
        if (c->awoken_ && c->enabled_ && (!c->started_ || c->ownUpdate_)) out.push_back(c.get());
    for (const auto& child : object.children()) collectRunning(*child, out);
}

void Engine::startAndUpdate() {
    // A snapshot: objects made or destroyed by these calls take effect next frame. Rebuilt only
    // after a change of the tree; the loops below skip what stopped, was disabled or started.
    if (runningStale_) {
        // Cleared before the loops, so a change made by a start or update marks the list stale
        // again for the next frame.
        runningStale_ = false;
        running_.clear();
        for (Scene* scene : {active_.get(), persistent_.get()})
            for (const auto& root : scene->roots_) collectRunning(*root, running_);
    }

    // Two passes: every start due in this snapshot runs before the first update. The checks are
    // repeated on each call because an earlier one may have disabled a component or deactivated
    // its object.
    for (std::size_t i = 0; i < running_.size(); ++i) {
        Component* c = running_[i];
        if (!c->started_ && c->enabled_ && c->gameObject().activeInHierarchy()) {
            c->started_ = true;
            c->start();
        }
    }
    for (std::size_t i = 0; i < running_.size(); ++i) {
        Component* c = running_[i];
        if (c->started_ && c->ownUpdate_ && c->enabled_ && c->gameObject().activeInHierarchy()) c->update();
    }
}

void Engine::destroyRequested() {
    active_->sweepDestroyed();
    persistent_->sweepDestroyed();
}

Micros Engine::scaledDeltaFor(Micros realDelta) const {
    return static_cast<Micros>(std::llround(static_cast<double>(realDelta) * timeScale_));
}

std::optional<Micros> Engine::realTimeToWaits(std::optional<Micros> realDeadline,
                                              std::optional<Micros> scaledDeadline) const {
    std::optional<Micros> best;
    if (realDeadline) best = *realDeadline - realNow_;
    // With time stopped, scaled deadlines are never reached and are left out. Otherwise 1000 µs of
    // scaled time at scale 0.5 needs 2000 µs of real time, rounded up so as not to fall short.
    // Passed deadlines give zero or negative waits.
    if (timeScale_ > 0 && scaledDeadline) {
        auto needed =
            static_cast<Micros>(std::ceil(static_cast<double>(*scaledDeadline - scaledNow_) / timeScale_));
        if (!best || needed < *best) best = needed;
    }
    return best;
}

std::optional<Micros> Engine::realTimeToNextWait() const {
    return realTimeToWaits(routines_.nextDeadline(WaitKind::RealTime, realNow_),
                           routines_.nextDeadline(WaitKind::ScaledTime, scaledNow_));
}

void Engine::addComponentsDue(const GameObject& object, Agenda& agenda) const {
    if (!object.activeSelf()) return;
    for (const auto& c : object.components()) {
        if (!c->awoken_ || !c->enabled_) continue;
        // A pending start() needs the next frame whatever updateDue() would say, so the search
        // ends here.
        if (!c->started_) {
            agenda.polling = true;
            return;
        }
        const Micros due = c->updateDue();
        if (due <= realNow_) {
            agenda.polling = true;
            return;
        }
        agenda.nextDue = std::min(agenda.nextDue, due);
    }
    for (const auto& child : object.children()) {
        addComponentsDue(*child, agenda);
        if (agenda.polling) return;
    }
}

Agenda Engine::agenda() const {
    Agenda agenda;
    agenda.nextDue = realNow_;
    // Cheapest first: a loop asks every frame while seeds fly.
    agenda.animating = tweens_.moving();
    if (agenda.animating) return agenda;
    agenda.polling = input_.pending() || (load_ && !load_->isDone) || services_.http->awaitingAnswers() ||
                     services_.rooms->awaitingEvents() || services_.games->awaitingAnswers() ||
                     routines_.pollsEveryFrame();
    agenda.nextDue = kNever;
    for (const Scene* scene : {active_.get(), persistent_.get()})
        for (const auto& root : scene->roots_)
            if (!agenda.polling) addComponentsDue(*root, agenda);
    // The component walk may have lowered nextDue to a later moment before it met one that polls;
    // work every frame means the next frame is due now.
    if (!agenda.quiet()) {
        agenda.nextDue = realNow_;
        return agenda;
    }
    // Every deadline, passed ones too: a passed wait resumes on the next frame.
    constexpr Micros always = std::numeric_limits<Micros>::min();
    const auto real = routines_.nextDeadline(WaitKind::RealTime, always);
    auto scaled = routines_.nextDeadline(WaitKind::ScaledTime, always);
    // A delayed tween changes nothing until it begins, so its beginning counts as one more
    // deadline on the scaled clock.
    if (auto delay = tweens_.scaledTimeToFirstBegin(); delay && (!scaled || scaledNow_ + *delay < *scaled))
        scaled = scaledNow_ + *delay;
    if (scaled) agenda.scaledDue = *scaled;
    // A passed deadline is raised to the present, so nextDue does not lie in the past on its
    // account.
    if (auto wait = realTimeToWaits(real, scaled))
        agenda.nextDue = std::min(agenda.nextDue, realNow_ + std::max<Micros>(0, *wait));
    return agenda;
}

Micros Engine::nextDueTime() const { return agenda().nextDue; }

std::uint64_t Engine::skipQuietFrames(Micros step, Micros until) {
    const Agenda ahead = agenda();
    if (!ahead.quiet()) return 0;
    // Read once for the whole loop: skipping runs no routine, so the waits cannot change
    // meanwhile.
    const auto realWait = routines_.nextDeadline(WaitKind::RealTime, realNow_);
    const auto scaledWait = routines_.nextDeadline(WaitKind::ScaledTime, scaledNow_);
    std::uint64_t skipped = 0;
    const Micros scaledBefore = scaledNow_;
    for (;;) {
        // Reaching `until` ends the loop, and so does a step of zero or less.
        Micros delta = std::min(step, until - realNow_);
        if (delta <= 0) break;
        if (auto wait = realTimeToWaits(realWait, scaledWait); wait && *wait > 0)
            delta = std::min(delta, *wait);
        const Micros real = realNow_ + delta, scaled = scaledNow_ + scaledDeltaFor(delta);
        // Tested before the clocks are committed, so the frame with work is left to frame(). From
        // 0 with a step of 16667 and a real wait at 50000, frames end at 16667 and 33334; the
        // third is cut to land on 50000 and is not skipped.
        if (real >= ahead.nextDue || scaled >= ahead.scaledDue) break;
        realDelta_ = delta;
        scaledDelta_ = scaled - scaledNow_;
        realNow_ = real;
        scaledNow_ = scaled;
        ++frame_;
        ++skipped;
    }
    routines_.setClocks(scaledNow_, realNow_, frame_);
    // Tweens were not ticked during the skip, so their delays are shortened by the scaled time
    // passed in one go.
    tweens_.passDelays(scaledNow_ - scaledBefore);
    return skipped;
}

} // namespace semailles::platform
