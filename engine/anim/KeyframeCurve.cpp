/*
 * Evaluates a three-value curve over time from sorted keys. The constructor checks the keys and,
 * for smooth curves, works out the tangents once; Evaluate then finds the keys around a time and
 * lets Segment blend them. Looping curves use Previous and Next to see the keys across the seam as
 * if time ran on, so the same arithmetic serves there.
 */
#include "engine/anim/KeyframeCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// The monotone (Fritsch-Butland) slope at a key from the slopes on either side: zero where
// the motion turns back, and never so steep that the curve overshoots its neighbours.
float MonotoneSlope(float leftSlope, float rightSlope, float leftSpan, float rightSpan) {
    // Also keeps the divisions below away from a zero slope.
    if (leftSlope * rightSlope <= 0) return 0;
    // A weighted harmonic mean, which leans towards the flatter side: slopes 1 and 3 over equal
    // spans of 1 give 6 / (3 / 1 + 3 / 3) = 1.5, not 2.
    const float w1 = 2 * rightSpan + leftSpan;
    const float w2 = rightSpan + 2 * leftSpan;
    return (w1 + w2) / (w1 / leftSlope + w2 / rightSlope);
}

}  // namespace

KeyframeCurve::KeyframeCurve(std::vector<Keyframe> keys, Interpolation interpolation, bool loop,
                             float length)
    : keys_(std::move(keys)), interpolation_(interpolation), loop_(loop), length_(length) {
    if (keys_.empty()) throw std::invalid_argument("a curve needs at least one key");
    if (!(length_ > 0)) throw std::invalid_argument("a clip's length must be above 0");
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        const float t = keys_[i].time;
        const std::string at = "key " + std::to_string(i) + " at " + std::to_string(t) + " s";
        if (!std::isfinite(t) || t < 0 || t > length_)
            throw std::invalid_argument(at + " lies outside the clip (0.." +
                                        std::to_string(length_) + " s)");
        // A key at the end would meet a first key at 0 once that is shifted by the length, leaving
        // a seam segment of zero span.
        if (loop_ && t >= length_)
            throw std::invalid_argument(at +
                                        ": a looping clip wraps to its first key; leave "
                                        "out the key at its end");
        // Strict order keeps the spans above zero for the divisions and lets Evaluate use a binary
        // search.
        if (i > 0 && t <= keys_[i - 1].time)
            throw std::invalid_argument(at + " does not come after the key before it");
        const Vector3& v = keys_[i].value;
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            throw std::invalid_argument(at + " has a value that is not a number");
    }

    tangents_.assign(keys_.size(), Vector3(0));
    if (interpolation_ != Interpolation::Smooth) return;
    const std::size_t n = keys_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!loop_ && (i == 0 || i + 1 == n)) continue;  // a clip eases out of its first pose
        if (n == 1) continue;
        // In a loop of 2 s with keys at 0.5 and 1.5, the key before the first is the last one
        // moved to -0.5, a span of 1.
        const Keyframe prev = Previous(i), next = Next(i);
        const float leftSpan = keys_[i].time - prev.time;
        const float rightSpan = next.time - keys_[i].time;
        for (int c = 0; c < 3; ++c) {
            const float left = (keys_[i].value[c] - prev.value[c]) / leftSpan;
            const float right = (next.value[c] - keys_[i].value[c]) / rightSpan;
            tangents_[i][c] = MonotoneSlope(left, right, leftSpan, rightSpan);
        }
    }
}

Keyframe KeyframeCurve::Previous(std::size_t i) const {
    if (i > 0) return keys_[i - 1];
    Keyframe k = keys_.back();
    k.time -= length_;
    return k;
}

Keyframe KeyframeCurve::Next(std::size_t i) const {
    if (i + 1 < keys_.size()) return keys_[i + 1];
    Keyframe k = keys_.front();
    k.time += length_;
    return k;
}

Vector3 KeyframeCurve::Segment(const Keyframe& a, const Vector3& ta, const Keyframe& b,
                               const Vector3& tb, float time) const {
    const float span = b.time - a.time;
    const float s = Math::Clamp01((time - a.time) / span);
    switch (interpolation_) {
        case Interpolation::Step:
            return a.value;
        case Interpolation::Linear:
            return a.value + (b.value - a.value) * s;
        case Interpolation::Smooth:
            break;
    }
    // Cubic Hermite weights. Tangents are per second, so they are scaled by the span to fit s,
    // which runs from 0 to 1. Halfway, the two values count 0.5 each and the tangents 0.125 and
    // -0.125 times the span.
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return a.value * h00 + ta * (h10 * span) + b.value * h01 + tb * (h11 * span);
}

Vector3 KeyframeCurve::Evaluate(float time) const {
    const std::size_t n = keys_.size();
    if (n == 1) return keys_[0].value;
    if (loop_) {
        time = Math::Repeat(time, length_);
    } else {
        if (time <= keys_.front().time) return keys_.front().value;
        if (time >= keys_.back().time) return keys_.back().value;
    }
    // Finds the first key strictly later than time, so a time exactly on a key belongs to the
    // segment that starts there and a stepped curve already shows the new value.
    auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    if (after == keys_.begin())  // before the first key of a loop: the seam's segment
        return Segment(Previous(0), tangents_[n - 1], keys_[0], tangents_[0], time);
    const std::size_t i = std::size_t(after - keys_.begin()) - 1;
    if (i + 1 == n) return Segment(keys_[i], tangents_[i], Next(i), tangents_[0], time);
    return Segment(keys_[i], tangents_[i], keys_[i + 1], tangents_[i + 1], time);
}

// Goes through the constructor again, so the mapped values are checked and smooth tangents are
// worked out afresh from them.
KeyframeCurve KeyframeCurve::Mapped(const std::function<Vector3(const Vector3&)>& map) const {
    std::vector<Keyframe> keys = keys_;
    for (Keyframe& k : keys) k.value = map(k.value);
    return KeyframeCurve(std::move(keys), interpolation_, loop_, length_);
}

}  // namespace engine
