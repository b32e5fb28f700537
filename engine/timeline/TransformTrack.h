#pragma once

#include <optional>
#include <vector>

#include "engine/camera/EaseCurve.h"
#include "engine/core/Math.h"
#include "engine/timeline/TimelineTrack.h"

namespace engine {

// Animates its object's position, rotation and scale through keys. Each key's ease shapes
// the motion arriving at it from the key before; before the first key and after the last
// the nearest key holds. A channel without keys is left alone. Rotations turn the short
// way between keys, so keys of one turn should be less than 180 degrees apart. The object
// keeps the last pose when playback ends.
class TransformTrack : public TimelineTrack {
public:
    template <class T>
    struct Key {
        double time;
        T value;
        EaseCurve ease;
    };

    using TimelineTrack::TimelineTrack;

    bool worldSpace = false;  // keys are world poses rather than relative to the parent

    // Throw std::invalid_argument for a negative time or a second key at the same time.
    TransformTrack& AddPositionKey(double time, const Vector3& position,
                                   EaseCurve ease = EaseCurve::Linear);
    TransformTrack& AddRotationKey(double time, const Quaternion& rotation,
                                   EaseCurve ease = EaseCurve::Linear);
    TransformTrack& AddEulerKey(double time, const Vector3& degrees,
                                EaseCurve ease = EaseCurve::Linear);
    TransformTrack& AddScaleKey(double time, const Vector3& scale,
                                EaseCurve ease = EaseCurve::Linear);

    std::optional<Vector3> PositionAt(double t) const;
    std::optional<Quaternion> RotationAt(double t) const;
    std::optional<Vector3> ScaleAt(double t) const;

    double End() const override;
    std::unique_ptr<TrackInstance> Instantiate(TimelinePlayer& player) const override;

private:
    std::vector<Key<Vector3>> positions_;
    std::vector<Key<Quaternion>> rotations_;
    std::vector<Key<Vector3>> scales_;
};

}  // namespace engine
