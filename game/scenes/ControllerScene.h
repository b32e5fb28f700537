#pragma once

namespace engine {
class Scene;
}

// The "Controller" scene, loaded over every gameplay scene: the controller with its cameras,
// HUD, effects, count-down, timer and overlays, every reference of the controller that the
// game has today set. What later parts bring (the riders, the in-game dialogues) stays none
// until they exist.
class ControllerScene {
public:
    static void Build(engine::Scene& scene);
};
