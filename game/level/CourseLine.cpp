/*
 * Lays the middle line of a road as a chain of pieces and works out the pose at a distance along
 * it. Add stores where each piece begins, taken from the end of the one before, so pieces must be
 * added in driving order. At finds the piece by its start, and AtPiece then needs that piece alone
 * to work out the pose. The path is first worked out flat; sideways shift, climb and bank are laid
 * over it.
 */
#include "game/level/CourseLine.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

using engine::Vector3;
namespace Math = engine::Math;

namespace {

// Below this a turn is laid as a straight.
constexpr float kStraight = 1e-6f;
// The share of a piece over which its bank eases in (and, at the other end, out).
constexpr float kBankEase = 0.25f;
constexpr float kExtentStep = 2;

// Eases from 0 to 1 with no slope at either end. The limits may be given in falling order: from 1
// to 0.75, x = 0.9 gives t = 0.4 and a result of 0.352.
float SmoothStep(float from, float to, float x) {
    const float t = Math::Clamp01((x - from) / (to - from));
    return t * t * (3 - 2 * t);
}

Vector3 Flat(float headingRadians) {
    return {std::sin(headingRadians), 0, std::cos(headingRadians)};
}

}  // namespace

CourseLine::CourseLine(const Vector3& start, float headingDegrees)
    : start_(start), heading_(headingDegrees) {}

int CourseLine::Add(const Shape& shape) {
    Piece piece;
    piece.shape = shape;
    if (pieces_.empty()) {
        piece.origin = start_;
        piece.heading = heading_;
    } else {
        // This reference points into pieces_, so it must be done with before push_back, which may
        // move the elements.
        const Piece& last = pieces_.back();
        piece.start = last.start + last.shape.length;
        piece.origin = AtPiece(int(pieces_.size()) - 1, last.shape.length).position;
        piece.heading = last.heading + last.shape.turnDegrees;
    }
    pieces_.push_back(piece);
    return int(pieces_.size()) - 1;
}

float CourseLine::length() const {
    return pieces_.empty() ? 0 : pieces_.back().start + pieces_.back().shape.length;
}

CourseLine::Pose CourseLine::At(float along) const {
    Pose pose;
    if (pieces_.empty()) {
        pose.position = start_;
        pose.rotation = Math::Euler(0, heading_, 0);
        pose.forward = pose.rotation * engine::Vec3::forward;
        pose.right = pose.rotation * engine::Vec3::right;
        return pose;
    }
    along = std::clamp(along, 0.0f, length());
    // Finds the first piece starting beyond the distance, then steps back one. With starts 0, 50
    // and 80, a distance of 50 gives the second piece, so a joint belongs to the later one.
    auto it = std::upper_bound(pieces_.begin(), pieces_.end(), along,
                               [](float d, const Piece& p) { return d < p.start; });
    const int piece = int(std::max<std::ptrdiff_t>(0, (it - pieces_.begin()) - 1));
    return AtPiece(piece, along - pieces_[std::size_t(piece)].start);
}

float CourseLine::BankAt(int index, float local) const {
    const Piece& piece = pieces_.at(std::size_t(index));
    const float length = piece.shape.length;
    if (length <= 0 || piece.shape.bankDegrees == 0) return 0;
    const float f = Math::Clamp01(local / length);
    // The two eases multiply, so the bank is zero at both ends and pieces join level. A bank of 20
    // over 40 m is 10 at 5 m.
    return piece.shape.bankDegrees * SmoothStep(0, kBankEase, f) * SmoothStep(1, 1 - kBankEase, f);
}

CourseLine::Pose CourseLine::AtPiece(int index, float local) const {
    const Piece& piece = pieces_.at(std::size_t(index));
    const Shape& shape = piece.shape;
    const float length = shape.length;
    local = std::clamp(local, 0.0f, std::max(length, 0.0f));
    const float f = length > 0 ? local / length : 0;

    const float h0 = piece.heading * Math::Deg2Rad;
    const float turn = shape.turnDegrees * Math::Deg2Rad;
    Vector3 across{0, 0, 0};
    float heading = h0;
    // Also keeps the division by k below from dividing by zero.
    if (std::abs(turn) < kStraight || length <= 0) {
        across = Flat(h0) * local;
    } else {
        // An arc of constant curvature k: the integral of the heading's direction.
        const float k = turn / length;
        // Turning 90 degrees from heading 0 over 31.4 m gives k of about 0.05, a radius of 20 m,
        // and ends near (20, 0, 20).
        heading = h0 + k * local;
        across = {(std::cos(h0) - std::cos(heading)) / k, 0,
                  (std::sin(heading) - std::sin(h0)) / k};
    }

    if (shape.shift != 0) {
        const Vector3 side(std::cos(heading), 0, -std::sin(heading));
        across += side * (shape.shift * SmoothStep(1.0f / 3, 2.0f / 3, f));
    }
    Pose pose;
    pose.position = piece.origin + across + Vector3(0, shape.rise * f, 0);
    const float slope = length > 0 ? shape.rise / length : 0;
    // The sideways shift is left out of the direction, so the pose keeps facing along the lane
    // while it moves over.
    const Vector3 forward = glm::normalize(Flat(heading) + Vector3(0, slope, 0));
    pose.rotation = Math::LookRotation(forward, engine::Vec3::up) *
                    Math::AngleAxis(-BankAt(index, local), engine::Vec3::forward);
    pose.forward = pose.rotation * engine::Vec3::forward;
    pose.right = pose.rotation * engine::Vec3::right;
    pose.up = pose.rotation * engine::Vec3::up;
    return pose;
}

void CourseLine::Extent(Vector3& lowest, Vector3& highest) const {
    lowest = highest = At(0).position;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const float length = pieces_[i].shape.length;
        // The last step is cut to the piece's end: a length of 5 is sampled at 0, 2, 4 and 5. A
        // zero length is sampled once.
        for (float d = 0;; d = std::min(d + kExtentStep, length)) {
            const Vector3 p = AtPiece(int(i), d).position;
            lowest = glm::min(lowest, p);
            highest = glm::max(highest, p);
            if (d >= length) break;
        }
    }
}
