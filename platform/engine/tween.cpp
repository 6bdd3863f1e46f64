/*
 * Animates transform fields, colours and plain numbers by interpolating between a start and an end
 * as scaled time passes. Each maker packs its work into two closures and hands them to add: begin
 * records the starting value, apply writes the value for a given progress. tick advances the list,
 * calls begin once when the delay has run out, then apply on that tick and the following ones
 * until progress reaches 1, and last the completion handler. Killing only marks a tween dead; the
 * end of tick is where dead ones leave the list, so ids and indexes hold while callbacks run.
 */
#include "platform/engine/tween.h"

#include "platform/engine/game_object.h"
#include "platform/engine/ui/graphic.h"
#include "platform/services/random.h"

#include <algorithm>
#include <cmath>

namespace semailles::platform {

namespace {

constexpr float pi = 3.14159265358979f;

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the bend between them.
Vec3 catmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    auto axis = [&](float a, float b, float c, float d) {
        return 0.5f * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
    };
    return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y), axis(p0.z, p1.z, p2.z, p3.z)};
}

// Position along a path through `points` at progress t, travelling each segment in equal time
// per unit of length.
Vec3 pointOnPath(const std::vector<Vec3>& points, PathKind kind, float t) {
    // A path made without waypoints holds only the starting position, so there is no segment to
    // index below.
    if (points.size() == 1) return points.front();
    std::vector<float> lengths;
    float total = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        lengths.push_back((points[i] - points[i - 1]).length());
        total += lengths.back();
    }
    // With x at 0, 3 and 4 the lengths are 3 and 1. At t = 0.875 along is 3.5, the loop takes off
    // 3, and local becomes 0.5 on the second segment: x = 3.5.
    float along = t * total;
    std::size_t seg = 0;
    while (seg + 1 < lengths.size() && along > lengths[seg]) along -= lengths[seg++];
    // Two equal points make a segment of length 0; it counts as finished, which avoids dividing by
    // zero.
    float local = lengths[seg] > 0 ? std::clamp(along / lengths[seg], 0.0f, 1.0f) : 1.0f;
    if (kind == PathKind::Linear) return lerp(points[seg], points[seg + 1], local);
    Vec3 p0 = seg == 0 ? points[0] : points[seg - 1];
    // The first and last segments have no neighbour on one side, so their own end point stands in
    // for it.
    Vec3 p3 = seg + 2 < points.size() ? points[seg + 2] : points[seg + 1];
    return catmullRom(p0, points[seg], points[seg + 1], p3, local);
}

// Offset of a punch at progress t: `vibrato` swings that shrink to nothing, the backward swings
// scaled by the elasticity.
Vec3 punchOffset(Vec3 punch, int vibrato, float elasticity, float t) {
    // For vibrato 2, elasticity 0.5 and t = 0.75 the sine is -1, halved to -0.5, then multiplied
    // by the remaining 0.25: the offset is -0.125 of the punch.
    float wave = std::sin(pi * static_cast<float>(std::max(vibrato, 1)) * t);
    if (wave < 0) wave *= std::clamp(elasticity, 0.0f, 1.0f);
    return punch * (wave * (1 - t));
}

} // namespace

// The setters look the tween up by id on each call, because tweens_ may have moved its elements;
// once the tween is dead they do nothing.
TweenRef& TweenRef::setEase(Ease ease) {
    if (auto* t = manager_.find(id_)) t->ease = ease;
    return *this;
}

TweenRef& TweenRef::setDelay(double seconds) {
    if (auto* t = manager_.find(id_)) t->delay = toMicros(seconds);
    return *this;
}

TweenRef& TweenRef::onComplete(std::function<void()> done) {
    if (auto* t = manager_.find(id_)) t->done = std::move(done);
    return *this;
}

// The target's address serves only as the key for killTarget. Ids start at 1, so a default TweenId
// matches no tween.
TweenRef TweenManager::add(const GameObject& target, double seconds, std::function<void()> begin,
                           std::function<void(float)> apply, Ease ease) {
    Tween t;
    t.id = TweenId{nextId_++};
    t.target = &target;
    // A negative time becomes 0, and tick takes a zero duration straight to full progress.
    t.duration = std::max<Micros>(0, toMicros(seconds));
    t.ease = ease;
    t.begin = std::move(begin);
    t.apply = std::move(apply);
    tweens_.push_back(std::move(t));
    return TweenRef(*this, tweens_.back().id);
}

// The pointer holds only until tweens_ grows or is purged, so use it at once and don't keep it.
TweenManager::Tween* TweenManager::find(TweenId id) {
    for (auto& t : tweens_)
        if (t.id == id && !t.dead) return &t;
    return nullptr;
}

TweenRef TweenManager::animate(GameObject& target, Vec3 Transform::*field, double seconds,
                               std::function<Vec3(Vec3 from, float progress)> at, Ease ease) {
    // Shared by both closures: begin fills it after the delay and apply reads it, so apply must
    // not run before begin.
    auto from = std::make_shared<Vec3>();
    return add(
        target, seconds, [&target, field, from] { *from = target.transform.*field; },
        [&target, field, from, at = std::move(at)](float p) { target.transform.*field = at(*from, p); }, ease);
}

TweenRef TweenManager::move(GameObject& target, Vec3 to, double seconds) {
    return animate(target, &Transform::position, seconds, [to](Vec3 from, float p) { return lerp(from, to, p); });
}

TweenRef TweenManager::movePath(GameObject& target, std::vector<Vec3> waypoints, double seconds, PathKind kind) {
    auto points = std::make_shared<std::vector<Vec3>>(std::move(waypoints));
    // The start is inserted when the tween begins, so the path leaves from wherever the object is
    // after the delay.
    return add(target, seconds, [&target, points] { points->insert(points->begin(), target.transform.position); },
               [&target, points, kind](float p) { target.transform.position = pointOnPath(*points, kind, p); });
}

// The angles are blended as plain numbers: going from 350 to 10 passes through 180 instead of
// crossing 360.
TweenRef TweenManager::rotate(GameObject& target, Vec3 toEuler, double seconds) {
    return animate(target, &Transform::rotation, seconds,
                   [toEuler](Vec3 from, float p) { return lerp(from, toEuler, p); });
}

TweenRef TweenManager::scale(GameObject& target, Vec3 to, double seconds) {
    return animate(target, &Transform::scale, seconds, [to](Vec3 from, float p) { return lerp(from, to, p); });
}

// Linear by default, as punchOffset already shapes the motion. At progress 1 the offset is zero,
// which brings the field back to its starting value.
TweenRef TweenManager::punchScale(GameObject& target, Vec3 punch, double seconds, int vibrato, float elasticity) {
    return animate(
        target, &Transform::scale, seconds,
        [=](Vec3 from, float p) { return from + punchOffset(punch, vibrato, elasticity, p); }, Ease::Linear);
}

TweenRef TweenManager::punchPosition(GameObject& target, Vec3 punch, double seconds, int vibrato,
                                     float elasticity) {
    return animate(
        target, &Transform::position, seconds,
        [=](Vec3 from, float p) { return from + punchOffset(punch, vibrato, elasticity, p); }, Ease::Linear);
}

std::vector<Vec3> TweenManager::shakeOffsets(Vec3 strength, int count) {
    std::vector<Vec3> offsets;
    for (int i = 0; i < count; ++i) {
        offsets.push_back({strength.x * random_.rangeFloat(-1, 1), strength.y * random_.rangeFloat(-1, 1),
                           strength.z * random_.rangeFloat(-1, 1)});
    }
    // The closing zero also guarantees at least two entries for a count of 1 or more, which
    // shakeOffset relies on when it subtracts 2 from the size.
    offsets.push_back({});
    return offsets;
}

namespace {
// Offset of a shake at progress t: random points visited in turn, shrinking to nothing.
Vec3 shakeOffset(const std::vector<Vec3>& offsets, float t) {
    // Ten random points and the final zero make 11 entries: t = 0.5 gives at = 5, so offsets[5] at
    // half strength.
    float at = t * static_cast<float>(offsets.size() - 1);
    // At t = 1 the index would be the last entry, with none after it; the cap keeps i + 1 in
    // range.
    std::size_t i = std::min(static_cast<std::size_t>(at), offsets.size() - 2);
    Vec3 between = lerp(offsets[i], offsets[i + 1], at - static_cast<float>(i));
    return between * (1 - t);
}
} // namespace

TweenRef TweenManager::shake(GameObject& target, Vec3 Transform::*field, double seconds, Vec3 strength,
                             int vibrato) {
    // The random numbers are drawn when the shake is requested, not when it begins, so a delay
    // doesn't alter the order of draws from random_.
    auto offsets = std::make_shared<std::vector<Vec3>>(shakeOffsets(strength, std::max(vibrato, 1)));
    return animate(
        target, field, seconds, [offsets](Vec3 from, float p) { return from + shakeOffset(*offsets, p); },
        Ease::Linear);
}

TweenRef TweenManager::shakePosition(GameObject& target, double seconds, Vec3 strength, int vibrato) {
    return shake(target, &Transform::position, seconds, strength, vibrato);
}

TweenRef TweenManager::shakeRotation(GameObject& target, double seconds, Vec3 strength, int vibrato) {
    return shake(target, &Transform::rotation, seconds, strength, vibrato);
}

TweenRef TweenManager::color(Graphic& target, Color to, double seconds) {
    auto from = std::make_shared<Color>();
    return add(
        target.gameObject(), seconds, [&target, from] { *from = target.color; },
        [&target, from, to](float p) { target.color = lerp(*from, to, p); }, Ease::Linear);
}

// Writes only the alpha, leaving the rest of the colour as it is at that moment.
TweenRef TweenManager::fade(Graphic& target, float alpha, double seconds) {
    auto from = std::make_shared<float>();
    return add(
        target.gameObject(), seconds, [&target, from] { *from = target.color.a; },
        [&target, from, alpha](float p) { target.color.a = *from + (alpha - *from) * p; }, Ease::Linear);
}

TweenRef TweenManager::value(GameObject& owner, float from, float to, double seconds,
                             std::function<void(float)> apply) {
    // Both ends are known from the call, so there is nothing to read when the tween begins.
    return add(
        owner, seconds, [] {}, [from, to, apply = std::move(apply)](float p) { apply(from + (to - from) * p); },
        Ease::Linear);
}

void TweenManager::kill(TweenId id, bool complete) {
    Tween* t = find(id);
    if (!t) return;
    if (complete) {
        // A tween killed during its delay has not read its starting value yet, and apply needs it.
        if (!t->begun) t->begin();
        t->apply(1.0f);
    }
    t->dead = true;
    // The handler runs from a copy, since a tween it starts may reallocate tweens_ and move the
    // stored function. The tween is already dead by then, so active returns false inside the
    // handler.
    if (complete && t->done) std::function<void()>(t->done)();
}

// The completion handlers are not called. The closures hold references to the target, so its
// tweens have to be killed before it is destroyed.
void TweenManager::killTarget(const GameObject& target) {
    for (auto& t : tweens_)
        if (t.target == &target) t.dead = true;
}

bool TweenManager::active(TweenId id) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [id](const Tween& t) { return t.id == id && !t.dead; });
}

std::size_t TweenManager::count() const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.dead; }));
}

bool TweenManager::moving() const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [](const Tween& t) { return !t.dead && (t.begun || t.elapsed >= t.delay); });
}

// A delay of 500000 with 200000 elapsed yields 300000. Tweens that have begun are left out, and
// without a waiting one the result is empty.
std::optional<Micros> TweenManager::scaledTimeToFirstBegin() const {
    std::optional<Micros> first;
    for (const Tween& t : tweens_)
        if (!t.dead && !t.begun && (!first || t.delay - t.elapsed < *first)) first = t.delay - t.elapsed;
    return first;
}

// Neither begin nor apply is called here: a tween whose delay runs out in this step begins on the
// next tick.
void TweenManager::passDelays(Micros scaledDelta) {
    for (Tween& t : tweens_)
        if (!t.dead) t.elapsed += scaledDelta;
}

void TweenManager::tick(Micros scaledDelta) {
    // Index loop: completion handlers may start new tweens, which begin on the next tick.
    for (std::size_t i = 0, n = tweens_.size(); i < n; ++i) {
        // With no time passing nothing begins or completes, not even a tween of zero duration.
        if (tweens_[i].dead || scaledDelta <= 0) continue;
        tweens_[i].elapsed += scaledDelta;
        if (tweens_[i].elapsed < tweens_[i].delay) continue;
        if (!tweens_[i].begun) {
            tweens_[i].begun = true;
            tweens_[i].begin();
        }
        // Time beyond the delay counts toward the run: delay 0.2 s, duration 1 s and 0.7 s elapsed
        // give progress 0.5.
        Micros run = tweens_[i].elapsed - tweens_[i].delay;
        float progress = tweens_[i].duration > 0
                             ? static_cast<float>(std::min<double>(1.0, double(run) / double(tweens_[i].duration)))
                             : 1.0f;
        tweens_[i].apply(applyEase(tweens_[i].ease, progress));
        if (progress >= 1.0f) {
            // Marked dead before the handler runs, so a kill of the same id from inside it finds
            // nothing and cannot complete the tween twice.
            tweens_[i].dead = true;
            if (tweens_[i].done) std::function<void()>(tweens_[i].done)();
        }
    }
    std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
}

} // namespace semailles::platform
