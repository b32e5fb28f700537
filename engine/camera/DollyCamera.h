#pragma once

#include "engine/camera/DollyPath.h"
#include "engine/camera/VirtualCamera.h"

namespace engine {

// A virtual camera on a dolly track: it stands on a path at pathPosition (in positionUnits),
// or, with autoDolly, at the point of the path nearest its follow target. The game moves it
// by writing pathPosition each frame. Without a path it is a plain virtual camera. It is its
// own track-follow component: GetComponent<DollyCamera>() on the camera's object finds it.
class DollyCamera : public VirtualCamera {
public:
    // Which way it faces when it has no look-at target.
    enum class Orientation {
        OwnRotation,     // as its object is turned
        PathDirection,   // along the path
        FollowRotation,  // as the follow target is turned
    };

    Ref<DollyPath> path;
    float pathPosition = 0;
    DollyPath::PositionUnits positionUnits = DollyPath::PositionUnits::Normalized;
    Vector3 pathOffset{0, 0, 0};  // x to the path's right, y up, z along it
    bool autoDolly = false;       // track the point nearest the follow target
    float autoDollyOffset = 0;    // added to that point, in positionUnits
    Orientation orientation = Orientation::OwnRotation;

protected:
    void PositionCamera(CameraState& state, float deltaTime, bool snap) override;
    void AimCamera(CameraState& state, float deltaTime, bool snap) override;
};

}  // namespace engine
