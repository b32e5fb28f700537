#pragma once

#include <cstdint>

#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

// A camera shot: where a real camera should be, where it should look and through which
// lens, while this shot is live. It renders nothing itself; a camera brain on a real camera
// takes the live one (the highest priority among the enabled ones, the most recently
// activated at equal priority) and blends between shots. Switching shots is activating
// objects, or raising a priority.
//
// Each frame it is live (or part of a blend) the brain brings its state up to date: the
// body places it (this plain kind: at the follow target plus an offset, else where its
// object stands), then the aim turns it (towards the look-at target, else as its object is
// turned). The result is written back to its own object, so children and code that read its
// transform see the shot as it is. A shot that was not live last frame starts where its
// targets put it, without damping, rather than flying in from an old place.
class VirtualCamera : public Component {
public:
    // Which frame the follow offset is measured in.
    enum class FollowSpace {
        TargetHeading,  // the target's compass heading, world up (steady over bumps and rolls)
        TargetLocal,    // the target's full rotation
        World,
    };

    int priority = 10;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    LensSettings lens;

    Vector3 followOffset{0, 1.5f, -5};  // metres from the follow target
    FollowSpace followSpace = FollowSpace::TargetHeading;
    float positionDamping = 0;      // seconds to catch up with a moving target; 0: rigid
    Vector3 lookAtOffset{0, 0, 0};  // in the look-at target's frame
    float aimDamping = 0;           // seconds to turn onto a moving target; 0: at once

    // The state of the last update (this frame's once a brain has updated it).
    const CameraState& state() const { return state_; }
    // Live in, or blended by, some brain this frame.
    bool isLive() const;
    // Makes this the most recently activated camera, so it wins at equal priority.
    void Prioritize();
    std::uint64_t activationSequence() const { return activation_; }
    // The next update places the camera without damping (after its target was teleported).
    void OnTargetObjectWarped() { snapNext_ = true; }

    // Brings the state up to this frame, at most once a frame; brains call it.
    void UpdateCameraState(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The body: sets state.position (and may set the rotation the aim starts from). snap:
    // no damping this time.
    virtual void PositionCamera(CameraState& state, float deltaTime, bool snap);
    // The aim: sets state.rotation.
    virtual void AimCamera(CameraState& state, float deltaTime, bool snap);

    // state's position moved towards desired with positionDamping.
    Vector3 DampPosition(const Vector3& current, const Vector3& desired, float deltaTime,
                         bool snap);
    // Turns towards the look-at target (plus its offset) with aimDamping; false, leaving the
    // rotation alone, without a target.
    bool AimAtLookTarget(CameraState& state, float deltaTime, bool snap);
    // Turns towards a point with aimDamping; a point where the camera stands changes nothing.
    void AimAt(CameraState& state, const Vector3& point, float deltaTime, bool snap);
    // The target's compass heading as a rotation about world up; a target pointing straight
    // up or down keeps the heading it was travelling on.
    static Quaternion HeadingOf(const Transform& target);

private:
    CameraState state_;
    Vector3 velocity_{0, 0, 0};  // of the position damping
    std::uint64_t activation_ = 0;
    long updatedFrame_ = -2;
    bool snapNext_ = true;
};

}  // namespace engine
