/*
 * Keeps keyed positions, rotations and scales in three separate, time-sorted lists and applies
 * them to an object's Transform. The Add methods all end in Insert, which keeps a list sorted, and
 * the At methods all end in Sample, which relies on that order. Instantiate ties the track to one
 * bound object; the resulting instance samples each channel at the frame's end time and writes the
 * channels that have keys.
 */
#include "engine/timeline/TransformTrack.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/timeline/TimelinePlayer.h"

namespace engine {
namespace {

template <class T>
void Insert(std::vector<TransformTrack::Key<T>>& keys, double time, const T& value,
            EaseCurve ease) {
    // The isfinite test also catches NaN, which passes a plain time < 0 check and would break the
    // ordering the binary searches need.
    if (!std::isfinite(time) || time < 0)
        throw std::invalid_argument("a key's time must be 0 or more");
    // Finds the first key not earlier than time, so keys may be added in any order and a duplicate
    // can only sit exactly here.
    auto at = std::lower_bound(keys.begin(), keys.end(), time,
                               [](const auto& k, double t) { return k.time < t; });
    if (at != keys.end() && at->time == time)
        throw std::invalid_argument("two keys of one channel at the same time");
    keys.insert(at, {time, value, ease});
}

template <class T, class Blend>
std::optional<T> Sample(const std::vector<TransformTrack::Key<T>>& keys, double t, Blend blend) {
    if (keys.empty()) return std::nullopt;
    // These two clamps also guarantee that the search below finds a key on both sides of t, so
    // next - 1 and next are both valid.
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](double time, const auto& k) { return time < k.time; });
    auto previous = next - 1;
    // With keys at 1 s and 3 s, t = 1.5 gives f = 0.25. The ease comes from the later key, so the
    // first key's ease has no effect.
    float f = float((t - previous->time) / (next->time - previous->time));
    return blend(previous->value, next->value, Eased(next->ease, f));
}

template <class T>
double LastTime(const std::vector<TransformTrack::Key<T>>& keys) {
    return keys.empty() ? 0.0 : keys.back().time;
}

class TransformInstance : public TrackInstance {
public:
    TransformInstance(const TransformTrack& track, Transform& target)
        : track_(track), target_(target) {}

    void Evaluate(const TimelineFrame& frame) override {
        // Looked up again on every evaluation, since the target can disappear while the timeline
        // plays.
        Transform* t = target_.TryGet();
        if (!t) return;
        const bool world = track_.worldSpace;
        if (auto p = track_.PositionAt(frame.to))
            world ? t->SetPosition(*p) : t->SetLocalPosition(*p);
        if (auto r = track_.RotationAt(frame.to))
            world ? t->SetRotation(*r) : t->SetLocalRotation(*r);
        // Scale is written locally even when worldSpace is set.
        if (auto s = track_.ScaleAt(frame.to)) t->SetLocalScale(*s);
    }

private:
    // Held by reference, so the track must outlive its instances, and key changes show up at the
    // next evaluation.
    const TransformTrack& track_;
    Ref<Transform> target_;
};

}  // namespace

TransformTrack& TransformTrack::AddPositionKey(double time, const Vector3& position,
                                               EaseCurve ease) {
    Insert(positions_, time, position, ease);
    return *this;
}

TransformTrack& TransformTrack::AddRotationKey(double time, const Quaternion& rotation,
                                               EaseCurve ease) {
    // Normalized once here so that Slerp gets unit quaternions.
    Insert(rotations_, time, glm::normalize(rotation), ease);
    return *this;
}

TransformTrack& TransformTrack::AddEulerKey(double time, const Vector3& degrees, EaseCurve ease) {
    return AddRotationKey(time, Math::Euler(degrees), ease);
}

TransformTrack& TransformTrack::AddScaleKey(double time, const Vector3& scale, EaseCurve ease) {
    Insert(scales_, time, scale, ease);
    return *this;
}

std::optional<Vector3> TransformTrack::PositionAt(double t) const {
    return Sample(positions_, t, [](auto& a, auto& b, float f) { return Math::Lerp(a, b, f); });
}

std::optional<Quaternion> TransformTrack::RotationAt(double t) const {
    return Sample(rotations_, t, [](auto& a, auto& b, float f) { return Math::Slerp(a, b, f); });
}

std::optional<Vector3> TransformTrack::ScaleAt(double t) const {
    return Sample(scales_, t, [](auto& a, auto& b, float f) { return Math::Lerp(a, b, f); });
}

double TransformTrack::End() const {
    return std::max({LastTime(positions_), LastTime(rotations_), LastTime(scales_)});
}

std::unique_ptr<TrackInstance> TransformTrack::Instantiate(TimelinePlayer& player) const {
    GameObject* target = player.BoundObject(*this, true);
    // Without a bound object there is nothing to animate, so the caller gets null and must accept
    // it.
    if (!target) return nullptr;
    return std::make_unique<TransformInstance>(*this, target->transform());
}

}  // namespace engine
