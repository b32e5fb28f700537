#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/detail/PairTracker.h"

namespace engine {
class Collider;
}

namespace engine::detail {

// One side of a reported pair, captured when the step ended.
struct ReportSide {
    Ref<Collider> collider;
    std::uint64_t serial = 0;
    Vector3 velocity{0, 0, 0};  // its body's velocity as it entered the step
};

struct PairReport {
    enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
    Kind kind;
    ReportSide low, high;
    std::vector<RawContact> contacts;  // normals point from high towards low
};

// Delivers each report to both sides, in order: to every enabled component of the
// collider's object and, when the collider belongs to a body on another object, of the
// body's object too. A side whose collider left the world during delivery (a callback
// disabled it) gets nothing more.
void Deliver(const std::vector<PairReport>& reports);

}  // namespace engine::detail
