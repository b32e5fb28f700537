#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A smooth path for a dolly camera: a curve through waypoints given in its object's space,
// so a path under a moving object (a vehicle) travels with it. A place on it is written in
// one of three units: path units (0 at the first waypoint, 1 at the second, ...), metres
// from the start, or 0..1 of its length (by distance, so equal steps are equal metres).
// An open path stops at its ends; a looped one joins its last waypoint back to the first
// and any position wraps round.
class DollyPath : public Component {
public:
    enum class PositionUnits { PathUnits, Distance, Normalized };

    bool looped = false;
    int resolution = 20;  // samples per span when measuring distances

    void SetWaypoints(std::vector<Vector3> localPoints);
    const std::vector<Vector3>& waypoints() const { return waypoints_; }

    // The path-unit range: 0 to the number of spans (waypoints - 1, or waypoints when looped).
    float maxPathUnits() const;
    // In metres of the world (the object's scale counts).
    float length() const;
    // A position clamped to an open path's ends or wrapped round a looped one.
    float Standardize(float position, PositionUnits units) const;
    float ToPathUnits(float position, PositionUnits units) const;
    float FromPathUnits(float pathUnits, PositionUnits units) const;

    // In world space. Without waypoints, the object's own position and forward.
    Vector3 EvaluatePosition(float position, PositionUnits units) const;
    Vector3 EvaluateTangent(float position, PositionUnits units) const;  // unit length
    // Looking along the path, world up.
    Quaternion EvaluateOrientation(float position, PositionUnits units) const;
    // The place on the path nearest a world point, in the units asked for.
    float FindClosestPoint(const Vector3& worldPoint, PositionUnits units) const;

private:
    int spanCount() const;
    Vector3 Waypoint(int index) const;  // ends extended straight on for an open path
    Vector3 LocalPoint(float pathUnits) const;
    Vector3 LocalDerivative(float pathUnits) const;
    // Squared world lengths of local vectors: d·(M d). Moving and turning leave it alone.
    glm::mat3 Metric() const;
    // Cumulative metres at every sample, remeasured when the waypoints or the object's
    // scale or shear change (moving and turning keep lengths).
    const std::vector<float>& Distances() const;

    std::vector<Vector3> waypoints_;
    std::uint64_t version_ = 0;
    mutable std::vector<float> distances_;
    mutable std::uint64_t measuredVersion_ = ~0ull;
    mutable bool measuredLooped_ = false;
    mutable int measuredResolution_ = 0;
    mutable glm::mat3 measuredMetric_{0};
};

}  // namespace engine
