#pragma once

#include "platform/engine/ease.h"
#include "platform/engine/geometry.h"
#include "platform/engine/transform.h"
#include "platform/engine/virtual_time.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace semailles::platform {

class GameObject;
class Graphic;
class Random;

struct TweenId {
    std::uint64_t value = 0;
    friend bool operator==(TweenId, TweenId) = default;
};

enum class PathKind { Linear, CatmullRom };

class TweenManager;

// Returned by every tween maker to set its options.
class TweenRef {
public:
    TweenRef(TweenManager& manager, TweenId id) : manager_(manager), id_(id) {}
    TweenRef& setEase(Ease ease);
    TweenRef& setDelay(double seconds);
    TweenRef& onComplete(std::function<void()> done);
    TweenId id() const { return id_; }

private:
    TweenManager& manager_;
    TweenId id_;
};

// Animations of objects on scaled time. A tween reads its starting value when it begins (after
// its delay) and ends exactly on its target value; it dies with its target object.
class TweenManager {
public:
    explicit TweenManager(Random& random) : random_(random) {}

    TweenRef move(GameObject& target, Vec3 to, double seconds);
    TweenRef movePath(GameObject& target, std::vector<Vec3> waypoints, double seconds,
                      PathKind kind = PathKind::CatmullRom);
    TweenRef rotate(GameObject& target, Vec3 toEuler, double seconds);
    TweenRef scale(GameObject& target, Vec3 to, double seconds);
    TweenRef punchScale(GameObject& target, Vec3 punch, double seconds, int vibrato = 10, float elasticity = 1);
    TweenRef punchPosition(GameObject& target, Vec3 punch, double seconds, int vibrato = 10,
                           float elasticity = 1);
    TweenRef shakePosition(GameObject& target, double seconds, Vec3 strength, int vibrato = 10);
    TweenRef shakeRotation(GameObject& target, double seconds, Vec3 strength, int vibrato = 10);
    TweenRef color(Graphic& target, Color to, double seconds);
    TweenRef fade(Graphic& target, float alpha, double seconds);
    // A number running from one value to another, e.g. a count-up label.
    TweenRef value(GameObject& owner, float from, float to, double seconds, std::function<void(float)> apply);

    void kill(TweenId id, bool complete = false);
    void killTarget(const GameObject& target);
    bool active(TweenId id) const;
    std::size_t count() const;
    // True when a tween past its delay runs: the next tick changes something.
    bool moving() const;
    // Scaled time until the first tween still in its delay begins, when one is.
    std::optional<Micros> scaledTimeToFirstBegin() const;

    void tick(Micros scaledDelta);
    // Counts scaled time that passed in frames skipped while no tween was moving.
    void passDelays(Micros scaledDelta);

private:
    friend class TweenRef;
    struct Tween {
        TweenId id;
        const GameObject* target = nullptr;
        Micros duration = 0, delay = 0, elapsed = 0;
        Ease ease = Ease::OutQuad;
        bool begun = false, dead = false;
        std::function<void()> begin;
        std::function<void(float)> apply;
        std::function<void()> done;
    };
    TweenRef add(const GameObject& target, double seconds, std::function<void()> begin,
                 std::function<void(float)> apply, Ease ease = Ease::OutQuad);
    Tween* find(TweenId id);
    // A tween of one transform field, from its value when the tween begins.
    TweenRef animate(GameObject& target, Vec3 Transform::*field, double seconds,
                     std::function<Vec3(Vec3 from, float progress)> at, Ease ease = Ease::OutQuad);
    TweenRef shake(GameObject& target, Vec3 Transform::*field, double seconds, Vec3 strength, int vibrato);
    std::vector<Vec3> shakeOffsets(Vec3 strength, int count);

    Random& random_;
    std::vector<Tween> tweens_;
    std::uint64_t nextId_ = 1;
};

} // namespace semailles::platform
