#pragma once

#include "engine/camera/TimeMode.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

// A fixed camera that turns to keep a target in the middle of the picture: put it on a
// plain camera's object where the shot should be taken from. It turns in the camera phase,
// after LateUpdate, so it sees the target where it is drawn. It never moves its object.
class LookAtCamera : public Component {
public:
    Ref<Transform> target;
    Vector3 targetOffset{0, 0, 0};  // in the target's frame
    float damping = 0;              // seconds to swing onto a moving target; 0: at once
    TimeMode timeMode = TimeMode::Scaled;

    // Turns the object towards the target; the camera system calls it once a frame.
    void ManualUpdate();

    void OnEnable() override;
    void OnDisable() override;

private:
    bool snap_ = true;
};

}  // namespace engine
