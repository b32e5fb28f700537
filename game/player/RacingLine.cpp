/*
 * Measures a line of points by the distance along it. The constructor sums the segment lengths
 * into starts_, which SegmentAt searches to find the segment for a distance; PointAt, DirectionAt
 * and TurnBetween build on that, and RightAt on DirectionAt. Nearest goes the other way, from a
 * position to a distance, by testing segments in turn.
 */
#include "game/player/RacingLine.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

float Heading(const Vector3& direction) {
    // Height plays no part: +Z is 0 and +X is 90.
    return std::atan2(direction.x, direction.z) * Math::Rad2Deg;
}

float HeadingChange(float from, float to) {
    // Takes the short way round: from 170 to -170 gives 200 - 180 = 20, not 340. Adding 540 keeps
    // the fmod argument positive for headings in -180..180.
    float change = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
    return std::abs(change);
}

}  // namespace

RacingLine::RacingLine(std::vector<Vector3> points, std::vector<float> speeds)
    : points_(std::move(points)), speeds_(std::move(speeds)) {
    starts_.reserve(points_.size());
    float total = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) total += glm::distance(points_[i - 1], points_[i]);
        starts_.push_back(total);
    }
}

float RacingLine::SegmentStart(int segment) const {
    return starts_.at(std::size_t(segment));
}

RacingLine::Place RacingLine::Nearest(const Vector3& position, int first, int count) const {
    Place best;
    if (empty()) return best;
    const int last = segmentCount() - 1;
    const int from = std::clamp(first, 0, last);
    // The count is compared first because from + count - 1 could overflow with the default count.
    // A count of 0 or less still tests one segment.
    const int to = count >= last - from + 1 ? last : std::clamp(from + count - 1, from, last);
    float bestSquared = std::numeric_limits<float>::infinity();
    for (int i = from; i <= to; ++i) {
        const Vector3 a = points_[std::size_t(i)];
        const Vector3 ab = points_[std::size_t(i) + 1] - a;
        const float span = glm::dot(ab, ab);
        const float t = span > 0 ? std::clamp(glm::dot(position - a, ab) / span, 0.0f, 1.0f) : 0;
        const Vector3 p = a + ab * t;
        const float squared = glm::dot(position - p, position - p);
        if (squared < bestSquared) {
            bestSquared = squared;
            best = {i, starts_[std::size_t(i)] + t * std::sqrt(span), p};
        }
    }
    return best;
}

int RacingLine::SegmentAt(float distance) const {
    if (empty()) return 0;
    // With starts 0, 3 and 7, distance 3 falls in segment 1, which begins there; 7 gives 2, which
    // the clamp brings back to 1. A negative distance ends up in segment 0.
    auto after = std::upper_bound(starts_.begin(), starts_.end(), distance);
    const int segment = int(after - starts_.begin()) - 1;
    return std::clamp(segment, 0, segmentCount() - 1);
}

Vector3 RacingLine::PointAt(float distance) const {
    if (points_.empty()) return Vector3(0);
    if (empty()) return points_.front();
    const int i = SegmentAt(distance);
    const float start = starts_[std::size_t(i)];
    const float span = starts_[std::size_t(i) + 1] - start;
    const float t = span > 0 ? std::clamp((distance - start) / span, 0.0f, 1.0f) : 0.0f;
    return Math::Lerp(points_[std::size_t(i)], points_[std::size_t(i) + 1], t);
}

Vector3 RacingLine::DirectionAt(float distance) const {
    if (empty()) return Vec3::forward;
    const int i = SegmentAt(distance);
    const Vector3 d = points_[std::size_t(i) + 1] - points_[std::size_t(i)];
    const float length = glm::length(d);
    return length > 0 ? d / length : Vec3::forward;
}

Vector3 RacingLine::RightAt(float distance) const {
    const Vector3 right = glm::cross(Vec3::up, DirectionAt(distance));
    const float length = glm::length(right);
    // A vertical segment has no level side direction, so a fixed one stands in.
    return length > 1e-4f ? right / length : Vec3::right;
}

float RacingLine::TurnBetween(float from, float to) const {
    if (empty()) return 0;
    const float heading = Heading(DirectionAt(from));
    float largest = 0;
    // Keeps the peak, not the final change: headings 0, 30 and 10 give 30. The loop does not run
    // when to lies in an earlier segment than from, which gives 0.
    for (int i = SegmentAt(from); i <= SegmentAt(to); ++i)
        largest = std::max(largest, HeadingChange(heading, Heading(points_[std::size_t(i) + 1] -
                                                                   points_[std::size_t(i)])));
    return largest;
}
