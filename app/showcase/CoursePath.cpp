/*
 * Turns a closed loop of control points into poses looked up by distance. The constructor samples
 * the spline once and stores the running chord length in a table. At searches that table to turn a
 * distance into a curve parameter, then evaluates the curve there, because equal parameter steps
 * cover unequal distances where spans differ in length.
 */
#include "app/showcase/CoursePath.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>

namespace showcase {
namespace {

constexpr int kSamplesPerSpan = 64;

engine::Vector3 CatmullRom(const engine::Vector3& p0, const engine::Vector3& p1,
                           const engine::Vector3& p2, const engine::Vector3& p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

}  // namespace

CoursePath::CoursePath(std::vector<Point> points) : points_(std::move(points)) {
    if (points_.size() < 4) throw std::invalid_argument("a course path needs four points or more");
    const int samples = int(points_.size()) * kSamplesPerSpan;
    table_.resize(std::size_t(samples) + 1);
    float bank = 0;
    engine::Vector3 previous = Curve(0, bank);
    for (int i = 1; i <= samples; ++i) {
        engine::Vector3 p = Curve(float(i) / float(kSamplesPerSpan), bank);
        table_[std::size_t(i)] = table_[std::size_t(i) - 1] + glm::distance(p, previous);
        previous = p;
    }
    length_ = table_.back();
}

engine::Vector3 CoursePath::Curve(float t, float& bank) const {
    const int n = int(points_.size());
    int span = int(std::floor(t));
    float f = t - float(span);
    // The double modulo wraps negative indices too: with four points, -1 becomes 3, which closes
    // the loop.
    auto at = [&](int i) { return points_[std::size_t(((i % n) + n) % n)]; };
    // The smoothstep weight levels off at both ends of a span, so the roll has no kink at a point.
    bank = engine::Math::Lerp(at(span).bankDegrees, at(span + 1).bankDegrees, f * f * (3 - 2 * f));
    return CatmullRom(at(span - 1).position, at(span).position, at(span + 1).position,
                      at(span + 2).position, f);
}

CoursePath::Pose CoursePath::At(float distance) const {
    float d = engine::Math::Repeat(distance, length_);
    auto it = std::upper_bound(table_.begin(), table_.end(), d);
    // Keeps both i - 1 and i inside the table, even when d lands on the last entry.
    std::size_t i = std::clamp<std::size_t>(std::size_t(it - table_.begin()), 1, table_.size() - 1);
    float span = table_[i] - table_[i - 1];
    float f = span > 0 ? (d - table_[i - 1]) / span : 0;
    // With i = 65 and f = 0.5, t is 64.5 / 64, just past point 1.
    float t = (float(i - 1) + f) / float(kSamplesPerSpan);
    float bank = 0, ignored = 0;
    Pose pose;
    pose.position = Curve(t, bank);
    engine::Vector3 ahead = Curve(t + 0.01f, ignored);
    pose.forward = glm::normalize(ahead - pose.position);
    engine::Vector3 flatRight = glm::normalize(glm::cross(engine::Vec3::up, pose.forward));
    engine::Vector3 flatUp = glm::cross(pose.forward, flatRight);
    float b = bank * engine::Math::Deg2Rad;
    // Rolls about forward: a positive bank tips right towards -flatUp.
    pose.right = flatRight * std::cos(b) - flatUp * std::sin(b);
    pose.up = glm::cross(pose.forward, pose.right);
    pose.rotation = engine::Math::LookRotation(pose.forward, pose.up);
    return pose;
}

}  // namespace showcase
