#pragma once

#include <string>

namespace engine {

class BikeController;
class Transform;
struct BikeTuning;

// Assembles a ridable bike from its tuning: a root object carrying a Rigidbody (drag 0.01,
// interpolated), the chassis box, the BikeController and a PathFollower, with the empty
// parts the controller moves, ready for the bike's meshes:
//
//   <name>
//     Lean Pivot            leans with the rider (the frame, rider and wheels go under it)
//       Front Wheel         spun, steered and sprung
//       Rear Wheel          spun and sprung
//     Camera Target         what a chase camera follows
//     All Audio Sources     the engine, skid and landing sources
//
// The bike's origin is on the road under it when it stands at rest.
class BikeBuilder {
public:
    static constexpr float riddenDrag = 0.01f;

    static BikeController& Build(const BikeTuning& tuning, const std::string& name = "Bike",
                                 Transform* parent = nullptr);
};

}  // namespace engine
