#pragma once

namespace engine {
class Scene;
}

namespace showcase {

// A cinematic over a floating course, all of it played by one timeline: an intro with
// letterbox bars (a crane shot down onto the start gate animated by transform keys, a dolly
// rising beside the course, a fly-by dolly that tracks the rider past exploding barrels and
// shakes the camera), a blend into the chase camera behind the rider (its field of view
// widening with the nitrous), then, once the rider has parked, an orbit around the bike.
void BuildCinematicsShowcase(engine::Scene& scene);

}  // namespace showcase
