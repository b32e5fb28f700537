#pragma once

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

// The size and limits of a walking figure's capsule.
struct CapsuleSettings {
    float radius = 0.28f;
    float height = 1.76f;  // the whole capsule, caps included
    float skinWidth = 0.02f;
    float slopeLimit = 45;  // degrees
    float stepOffset = 0.3f;
};

// Moves an upright capsule through the physics world by sweeping it, as a walking figure
// moves: it slides along what it meets, walks up slopes up to slopeLimit and onto steps up
// to stepOffset, stops at steeper slopes and walls, keeps to the ground going down slopes,
// and drops off steps and ledges. The capsule is placed by its foot: the point on the
// ground under it, skinWidth below its lowest point, so a figure standing on that point has
// its soles on the ground. The sweeps never end closer than skinWidth to anything, so a
// move never starts inside what it touches.
class CapsuleMotor {
public:
    struct Result {
        Vector3 foot{0, 0, 0};
        bool grounded = false;
        Vector3 groundNormal{0, 1, 0};
        bool hitWall = false;     // a wall or a slope too steep stopped some of the move
        bool hitCeiling = false;  // the move up was cut short
    };

    explicit CapsuleMotor(CapsuleSettings settings = {}, QueryFilter filter = {})
        : settings_(settings), filter_(filter) {}

    const CapsuleSettings& settings() const { return settings_; }
    void SetSettings(const CapsuleSettings& settings) { settings_ = settings; }
    // What the sweeps may hit: the walker's own body belongs in ignoreBody.
    void SetFilter(const QueryFilter& filter) { filter_ = filter; }

    // One move from foot: horizontal is the ground-plane displacement wanted, vertical the
    // fall (or rise) when airborne. A grounded move sticks to the ground within stepOffset
    // below; an airborne one lands on the first walkable surface it meets.
    Result Move(const Vector3& foot, const Vector3& horizontal, float vertical,
                bool grounded) const;

    // The centre of the capsule standing on foot.
    Vector3 Center(const Vector3& foot) const;
    bool Walkable(const Vector3& normal) const;

private:
    struct Slide {
        Vector3 center;
        bool hitWall = false;
        bool hitGround = false;
        bool hitCeiling = false;
        Vector3 groundNormal{0, 1, 0};
    };
    // Sweeps the capsule along motion, sliding along each surface it meets (at most a few
    // times). With steepIsWall, slopes beyond the limit stop the move as walls do rather
    // than letting it ride up them.
    Slide SlideAlong(Vector3 center, Vector3 motion, bool steepIsWall) const;
    // Sweeps straight down at most distance; true with the centre, normal and contact point
    // of the landing when it meets ground that can be stood on. Resting on an edge counts when the
    // top beyond the edge, looking along heading (or towards the capsule's axis when it is zero),
    // can be stood on: a step being climbed, or one the capsule stands on.
    bool Land(const Vector3& center, float distance, const Vector3& heading, Vector3& landed,
              Vector3& normal, Vector3& point) const;
    bool Sweep(const Vector3& center, const Vector3& direction, float distance, float& travel,
               Vector3& normal, Vector3& point) const;

    CapsuleSettings settings_;
    QueryFilter filter_;
};

}  // namespace engine
