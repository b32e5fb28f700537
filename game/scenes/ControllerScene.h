#pragma once

namespace engine {
class Scene;
}

// The "Controller" scene, loaded over every gameplay scene: the controller with its cameras,
// HUD, effects, count-down, timer, overlays and dialogues (settings, the result panels, the
// pause panel and their advert dialogues), every reference of the controller that the game
// has today set. What later parts bring (the riders) stays none until it exists.
class ControllerScene {
public:
    static void Build(engine::Scene& scene);
};
