/*
 * Runs a smooth curve through local waypoints and converts between three ways of measuring a
 * position on it: spans, world distance and a 0..1 share of the length. Queries first bring a
 * position into range and turn it into path units, then evaluate the curve locally and move the
 * result into the world. Distances come from a table of sampled lengths that is rebuilt when the
 * waypoints, looping, resolution or the transform's scale change. FindClosestPoint goes the other
 * way, from a world point to a position.
 */
#include "engine/camera/DollyPath.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Transform.h"

namespace engine {
namespace {

// The curve between p1 (t = 0) and p2 (t = 1); p0 and p3 only shape the slopes at those ends,
// which is what makes neighbouring spans join smoothly.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                   float t) {
    float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

Vector3 CatmullRomDerivative(const Vector3& p0, const Vector3& p1, const Vector3& p2,
                             const Vector3& p3, float t) {
    float t2 = t * t;
    return 0.5f * ((-p0 + p2) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t +
                   3.0f * (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t2);
}

// The tolerance grows with the size of the entries, so rounding noise from a turning transform
// does not force the table to be measured again.
bool SameMetric(const glm::mat3& a, const glm::mat3& b) {
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            if (std::abs(a[c][r] - b[c][r]) > 1e-5f * (1 + std::abs(b[c][r]))) return false;
    return true;
}

}  // namespace

void DollyPath::SetWaypoints(std::vector<Vector3> localPoints) {
    waypoints_ = std::move(localPoints);
    // Marks the distance table as stale; Distances compares this number with the one it last
    // measured.
    ++version_;
}

int DollyPath::spanCount() const {
    int n = int(waypoints_.size());
    if (n < 2) return 0;
    // A looped path has one more span, from the last waypoint back to the first.
    return looped ? n : n - 1;
}

float DollyPath::maxPathUnits() const {
    return float(spanCount());
}

// Supplies the neighbours that the curve needs beyond the ends. An open path needs at least two
// waypoints here, so callers check spanCount first.
Vector3 DollyPath::Waypoint(int index) const {
    const int n = int(waypoints_.size());
    // The remainder of a negative index is negative, hence the added n: with 4 waypoints, -1 gives
    // 3 and 4 gives 0.
    if (looped) return waypoints_[std::size_t(((index % n) + n) % n)];
    // Mirrors the second waypoint through the first, so an open path leaves its end heading
    // straight for the next waypoint.
    if (index < 0) return 2.0f * waypoints_[0] - waypoints_[1];
    if (index >= n) return 2.0f * waypoints_[std::size_t(n - 1)] - waypoints_[std::size_t(n - 2)];
    return waypoints_[std::size_t(index)];
}

Vector3 DollyPath::LocalPoint(float pathUnits) const {
    if (waypoints_.empty()) return Vec3::zero;
    if (spanCount() == 0) return waypoints_[0];
    // The very end belongs to the last span: with 3 spans, 3.0 becomes span 2 at t = 1 rather than
    // a span that does not exist.
    int span = std::min(int(std::floor(pathUnits)), spanCount() - 1);
    float t = pathUnits - float(span);
    return CatmullRom(Waypoint(span - 1), Waypoint(span), Waypoint(span + 1), Waypoint(span + 2),
                      t);
}

Vector3 DollyPath::LocalDerivative(float pathUnits) const {
    if (spanCount() == 0) return Vec3::forward;
    int span = std::min(int(std::floor(pathUnits)), spanCount() - 1);
    float t = pathUnits - float(span);
    return CatmullRomDerivative(Waypoint(span - 1), Waypoint(span), Waypoint(span + 1),
                                Waypoint(span + 2), t);
}

// For a local step d, dot(d, metric * d) is its squared world length. Translation is left out and
// rotation cancels, so moving or turning the path keeps the table valid; a uniform scale of 2
// gives 4 on the diagonal, doubling lengths after the root.
glm::mat3 DollyPath::Metric() const {
    const glm::mat3 linear(transform().localToWorldMatrix());
    return glm::transpose(linear) * linear;
}

// Entry i is the world length from the start to sample i, so 3 spans at resolution 10 give 31
// entries. With no spans the table is a single 0, which means back() can be called on any result.
// The reference is to the cached table, whose contents change at the next re-measure.
const std::vector<float>& DollyPath::Distances() const {
    const glm::mat3 metric = Metric();
    const int samplesPerSpan = std::max(resolution, 1);
    if (measuredVersion_ == version_ && measuredLooped_ == looped &&
        measuredResolution_ == samplesPerSpan && SameMetric(metric, measuredMetric_))
        return distances_;
    measuredVersion_ = version_;
    measuredLooped_ = looped;
    measuredResolution_ = samplesPerSpan;
    measuredMetric_ = metric;
    const int samples = spanCount() * samplesPerSpan;
    distances_.assign(std::size_t(samples) + 1, 0.0f);
    Vector3 previous = LocalPoint(0);
    for (int i = 1; i <= samples; ++i) {
        Vector3 p = LocalPoint(float(i) / float(samplesPerSpan));
        Vector3 d = p - previous;
        // Rounding could push the squared length slightly below zero, and its root would then
        // spoil every later entry.
        distances_[std::size_t(i)] =
            distances_[std::size_t(i) - 1] + std::sqrt(std::max(glm::dot(d, metric * d), 0.0f));
        previous = p;
    }
    return distances_;
}

float DollyPath::length() const {
    return Distances().back();
}

float DollyPath::Standardize(float position, PositionUnits units) const {
    float max = units == PositionUnits::PathUnits  ? maxPathUnits()
                : units == PositionUnits::Distance ? length()
                                                   : 1.0f;
    // A path without length has one position, 0; this also keeps fmod from dividing by zero.
    if (max <= 0) return 0;
    if (looped) {
        // fmod keeps the sign, so a normalized -0.25 is lifted to 0.75. The end itself wraps to 0
        // on a looped path.
        float wrapped = std::fmod(position, max);
        return wrapped < 0 ? wrapped + max : wrapped;
    }
    return std::clamp(position, 0.0f, max);
}

float DollyPath::ToPathUnits(float position, PositionUnits units) const {
    position = Standardize(position, units);
    if (units == PositionUnits::PathUnits) return position;
    // Distances must run before measuredResolution_ is read below, since it sets the resolution
    // the table was built with.
    const std::vector<float>& table = Distances();
    const float total = table.back();
    if (total <= 0) return 0;
    float distance = units == PositionUnits::Distance ? position : position * total;
    // Finds the first entry beyond the distance and interpolates from the one before. With table
    // 0, 2, 6 at resolution 2, distance 3 gives i = 2 and f = 0.25, so 1.25 samples or 0.625 path
    // units. The clamp keeps a pair of entries available at the very end.
    auto it = std::upper_bound(table.begin(), table.end(), distance);
    std::size_t i = std::clamp<std::size_t>(std::size_t(it - table.begin()), 1, table.size() - 1);
    float span = table[i] - table[i - 1];
    // Samples on the same spot have no length between them, so there is nothing to divide by.
    float f = span > 0 ? (distance - table[i - 1]) / span : 0;
    return (float(i - 1) + std::clamp(f, 0.0f, 1.0f)) / float(measuredResolution_);
}

// The inverse of ToPathUnits on the same table: 0.625 path units at resolution 2 is sample 1.25, a
// quarter of the way from 2 to 6, which gives distance 3.
float DollyPath::FromPathUnits(float pathUnits, PositionUnits units) const {
    pathUnits = Standardize(pathUnits, PositionUnits::PathUnits);
    if (units == PositionUnits::PathUnits) return pathUnits;
    const std::vector<float>& table = Distances();
    const float total = table.back();
    if (total <= 0) return 0;
    float sample = pathUnits * float(measuredResolution_);
    // A total above zero means at least two entries, so size - 2 cannot wrap round; at the path's
    // end it selects the last pair with a fraction of 1.
    std::size_t i = std::min(std::size_t(sample), table.size() - 2);
    float distance = Math::Lerp(table[i], table[i + 1], sample - float(i));
    return units == PositionUnits::Distance ? distance : distance / total;
}

Vector3 DollyPath::EvaluatePosition(float position, PositionUnits units) const {
    return transform().TransformPoint(LocalPoint(ToPathUnits(position, units)));
}

Vector3 DollyPath::EvaluateTangent(float position, PositionUnits units) const {
    Vector3 d = transform().TransformVector(LocalDerivative(ToPathUnits(position, units)));
    float len = glm::length(d);
    // Coinciding waypoints can leave the curve without a direction; the object's forward then
    // stands in, so there is no division by zero.
    return len > 1e-6f ? d / len : transform().forward();
}

Quaternion DollyPath::EvaluateOrientation(float position, PositionUnits units) const {
    return Math::LookRotation(EvaluateTangent(position, units));
}

// Samples the whole path first, because a winding curve can come near the point in several places,
// then refines around the best sample. At equal distance the earliest sample wins.
float DollyPath::FindClosestPoint(const Vector3& worldPoint, PositionUnits units) const {
    if (spanCount() == 0) return 0;
    const Vector3 local = transform().InverseTransformPoint(worldPoint);
    // Compared in world metres, so a scaled path finds the same point.
    const glm::mat3 metric = Metric();
    auto distance2 = [&](float u) {
        Vector3 d = LocalPoint(u) - local;
        return glm::dot(d, metric * d);
    };
    const int samplesPerSpan = std::max(resolution, 1);
    const int samples = spanCount() * samplesPerSpan;
    int best = 0;
    float bestDistance = distance2(0);
    for (int i = 1; i <= samples; ++i) {
        float d = distance2(float(i) / float(samplesPerSpan));
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    // Narrow down between the neighbouring samples.
    const float step = 1.0f / float(samplesPerSpan);
    float lo = float(best) * step - step, hi = float(best) * step + step;
    // An open path must not be searched past its ends. A looped one may be, since Standardize
    // wraps those values, letting the search cross the seam.
    if (!looped) {
        lo = std::max(lo, 0.0f);
        hi = std::min(hi, maxPathUnits());
    }
    // Each round drops the outer third on the farther side, treating the distance as having a
    // single dip in this window. After 24 rounds about 0.00006 of the two-sample window is left.
    for (int k = 0; k < 24; ++k) {
        float a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
        if (distance2(Standardize(a, PositionUnits::PathUnits)) <
            distance2(Standardize(b, PositionUnits::PathUnits)))
            hi = b;
        else
            lo = a;
    }
    return FromPathUnits((lo + hi) * 0.5f, units);
}

}  // namespace engine
