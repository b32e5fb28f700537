#pragma once

namespace engine {
class Scene;
}

namespace showcase {

// Three riders on a paved yard: one walks a loop round a parked bike, walks up to its left
// side and gets on (the get-on clip hands over to the seated figure), then starts again;
// one dances through the six dances on a little stage; one sits on a bike on a display
// stand whose handlebar turns from lock to lock, hands on the grips and feet on the pegs
// by IK. A picture in the corner shows the walker through its third-person camera.
void BuildAnimationShowcase(engine::Scene& scene);

}  // namespace showcase
