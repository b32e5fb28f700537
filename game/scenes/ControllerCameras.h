#pragma once

class ControllerManager;

namespace engine {
class Transform;
}

// The Controller scene's cameras: the player's camera (the one real camera of a run, with
// the camera brain and the scene's ears), the bike's chase shot, the cinematic shots (the
// side view, the dolly, the fixed look-at camera) and the letterbox bars. The shots that
// follow the bike are given it once the controller has loaded it.
class ControllerCameras {
public:
    // Every shot's clip planes: courses run a kilometre and more, with islands on the
    // horizon.
    static constexpr float kNear = 0.1f;
    static constexpr float kFar = 1500;

    // Fills the controller's camera fields and its camera settings; returns the player
    // camera's transform, which the camera-borne effects hang from.
    static engine::Transform& Build(ControllerManager& controller);
};
